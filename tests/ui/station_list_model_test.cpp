/*
 * Checks that the list model follows the station store and tells views about it with as few
 * signals as possible. The fixture puts a model on a store of four stations, A to D, with Qt's
 * model tester attached. Tests change the order through the model or the stations through the
 * store, then compare the ids on both sides and the counted signals. Moves reach the store as well
 * as the model, which is why both orders are checked.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "stations/station_store.h"
#include "support/diagnostic_capture.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "ui/stations/station_list_model.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// The four differ where the roles do: B has a port and the HLS flag, C a URL without a host but
// with a logo, and D a space in its host, which makes the URL invalid.
const char* const abcdFile = R"({"stations": [
    {"id": "A", "name": "Alpha", "url": "http://a.example/"},
    {"id": "B", "name": "Beta", "url": "http://b.example:8000/live", "hls": true},
    {"id": "C", "name": "Gamma", "url": "/no/host", "logo": "http://c.example/logo.png"},
    {"id": "D", "name": "Delta", "url": "http://bad host/"}], "last": null})";

// Every signal a view could rebuild from, counted.
struct ModelSignals {
    // Counting starts here, so a ModelSignals made after open() sees nothing of the setup.
    explicit ModelSignals(QAbstractItemModel& model)
        : moved(&model, &QAbstractItemModel::rowsMoved),
          inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          changed(&model, &QAbstractItemModel::dataChanged),
          reset(&model, &QAbstractItemModel::modelReset),
          layout(&model, &QAbstractItemModel::layoutChanged) {}

    // moved, inserted, removed, changed, reset + layout
    std::array<qsizetype, 5> counts() const {
        // Resets and layout changes share the last count, since both tell a view that more than a
        // few rows changed. A test for a small change expects 0 there.
        return {moved.size(), inserted.size(), removed.size(), changed.size(),
                reset.size() + layout.size()};
    }

    QSignalSpy moved, inserted, removed, changed, reset, layout;
};

class StationListModelTest : public ::testing::Test {
protected:
    // Tests with a table of cases call open() again for each case, so that every case starts from
    // A B C D.
    StationListModelTest() { open(); }

    // A store and its model on A B C D.
    void open() {
        // Taken down in the reverse order of their making: the tester watches the model and the
        // model refers to the store, so neither may outlive what it uses.
        _tester.reset();
        _model.reset();
        // There is no store on the first call. Later a save may still be under way, and it has to
        // end before the file is written anew, or it could replace the fresh content.
        if (_store)
            runTask(_store->saved());
        writeBytes(QDir(_dir.path()).filePath("stations.json"), abcdFile);
        _store = runTask(StationStore::open(_dir.path(), _clock));
        _model = std::make_unique<StationListModel>(*_store);
        // Fatal mode stops the run as soon as the model breaks a rule of Qt's item models, for
        // instance announcing rows that do not match its row count.
        _tester = std::make_unique<QAbstractItemModelTester>(
            _model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QStringList modelIds() const {
        QStringList ids;
        for (int row = 0; row < _model->rowCount(); ++row)
            ids.append(_model->index(row).data(StationListModel::IdRole).toString());
        return ids;
    }
    QStringList storeIds() const {
        QStringList ids;
        for (const auto& station : _store->stations())
            ids.append(station.id());
        return ids;
    }
    // Each row's persistent index, by station id: a view keeps its items through such indexes.
    std::map<QString, QPersistentModelIndex> persistentRows() const {
        // These must be taken before the change under test: Qt updates them as rows move, so
        // afterwards each shows where the model says its station went.
        std::map<QString, QPersistentModelIndex> rows;
        for (int row = 0; row < _model->rowCount(); ++row)
            rows.emplace(modelIds()[row], QPersistentModelIndex(_model->index(row)));
        return rows;
    }

    // Members are destroyed from the bottom up, so the tester goes first, then the model, the
    // store and at last the directory.
    QTemporaryDir _dir;
    ManualClock _clock;
    DiagnosticCapture _log;
    std::unique_ptr<StationStore> _store;
    std::unique_ptr<StationListModel> _model;
    std::unique_ptr<QAbstractItemModelTester> _tester;
};

TEST_F(StationListModelTest, RolesCarryTheStationFields) {
    const auto roles = _model->roleNames();
    const auto value = [&](int row, const char* role) {
        // Looks the role's number up by its name, the way QML addresses it, so the names are
        // tested together with the values.
        return _model->index(row).data(roles.key(role));
    };
    EXPECT_EQ(value(1, "id"), "B");
    EXPECT_EQ(value(1, "name"), "Beta");
    EXPECT_EQ(value(1, "url"), "http://b.example:8000/live");
    EXPECT_EQ(value(1, "host"), "b.example");
    EXPECT_EQ(value(1, "hls"), true);
    EXPECT_EQ(value(1, "logo"), "");
    EXPECT_EQ(value(2, "logo"), "http://c.example/logo.png");
    EXPECT_EQ(value(0, "hls"), false);
}

TEST(StationSubtitle, IsTheHostOfAValidUrlOrTheWholeText) {
    // A valid URL is cut to its host, without user, port or path. "/no/host" is valid too but has
    // no host, so it gives an empty text; the space makes the last one invalid, so it comes back
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"http://b.example:8000/live", "b.example"},
        {"https://user@radio.example/;stream.nsv", "radio.example"},
        {"/no/host", ""},
        {"http://bad host/", "http://bad host/"},
    };
    for (const auto& [url, subtitle] : cases)
        EXPECT_EQ(stationSubtitle(url), subtitle) << url;
}

TEST_F(StationListModelTest, ADropMovesOneRowAndKeepsEveryRowsIndex) {
    struct Case {
        int from, to;
        QStringList order;
    };
    // Here `to` is a gap between rows, counted before the row is taken out. From 0 to 2 puts A
    // between B and C, so it ends in row 1, while going up from 3 to 0 ends in row 0.
    const Case cases[] = {
        {0, 2, {"B", "A", "C", "D"}},   // the first to between the second and the third
        {0, 4, {"B", "C", "D", "A"}},   // to the end
        {0, 99, {"B", "C", "D", "A"}},  // past the end
        {3, 0, {"D", "A", "B", "C"}},   // to the top
        {2, 1, {"A", "C", "B", "D"}},   // up by one
        {1, 3, {"A", "C", "B", "D"}},   // down by one
    };
    for (const auto& [from, to, order] : cases) {
        SCOPED_TRACE(::testing::Message() << from << " → " << to);
        open();
        const auto rows = persistentRows();
        ModelSignals spies(*_model);
        _model->move(from, to);
        EXPECT_EQ(storeIds(), order);
        EXPECT_EQ(modelIds(), order);
        // Exactly one move and nothing else; a removal with an insertion would give the same order
        // but lose the moved row's persistent index.
        EXPECT_EQ(spies.counts(), (std::array<qsizetype, 5>{1, 0, 0, 0, 0}));
        for (const auto& [id, index] : rows)
            EXPECT_EQ(index.row(), order.indexOf(id)) << id.toStdString();
    }
}

TEST_F(StationListModelTest, ADropWhereTheStationIsChangesNothing) {
    // The gaps above and below a row both leave it in place, as 1 and 2 do for row 1; so do the
    // end for the last row and a negative target for the first. Rows 4 and -1 do not exist among
    // four.
    const std::pair<int, int> drops[] = {{1, 1}, {1, 2}, {3, 4}, {3, 99}, {0, -1}, {4, 0}, {-1, 2}};
    QSignalSpy storeChanges(_store.get(), &StationStore::changed);
    ModelSignals spies(*_model);
    for (const auto& [from, to] : drops)
        _model->move(from, to);
    EXPECT_EQ(storeChanges.size(), 0);
    EXPECT_EQ(spies.counts(), (std::array<qsizetype, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(modelIds(), QStringList({"A", "B", "C", "D"}));
}

TEST_F(StationListModelTest, AMoveToARowEndsThereAndStaysWithinTheList) {
    struct Case {
        int from, to;
        QStringList order;
    };
    // Unlike in a drop, `to` is the row where the station ends: from 0 to 2 puts A in row 2, not
    // row 1. Targets outside the list are held to its first or last row, and a missing source row,
    // such as 4, changes nothing.
    const Case cases[] = {
        {0, 2, {"B", "C", "A", "D"}},  {3, 0, {"D", "A", "B", "C"}}, {1, 99, {"A", "C", "D", "B"}},
        {2, -1, {"C", "A", "B", "D"}}, {2, 2, {"A", "B", "C", "D"}}, {4, 0, {"A", "B", "C", "D"}},
    };
    for (const auto& [from, to, order] : cases) {
        SCOPED_TRACE(::testing::Message() << from << " → " << to);
        open();
        _model->moveToRow(from, to);
        EXPECT_EQ(storeIds(), order);
        EXPECT_EQ(modelIds(), order);
    }
}

TEST_F(StationListModelTest, OnlyThePlayingStationsRowSaysItPlaysHere) {
    const auto playingHere = [&] {
        QStringList ids;
        for (int row = 0; row < _model->rowCount(); ++row)
            if (_model->index(row).data(StationListModel::PlayingHereRole).toBool())
                ids.append(_model->index(row).data(StationListModel::IdRole).toString());
        return ids;
    };
    QSignalSpy changes(_model.get(), &QAbstractItemModel::dataChanged);
    _model->setPlayingId("B");
    EXPECT_EQ(playingHere(), QStringList{"B"});
    _model->setPlayingId("D");
    EXPECT_EQ(playingHere(), QStringList{"D"});
    EXPECT_EQ(changes.size(), 3);  // B on; B off and D on
    // An empty id means that no station plays, so D's row loses its mark too.
    _model->setPlayingId({});
    EXPECT_EQ(playingHere(), QStringList{});
}

TEST_F(StationListModelTest, AChoiceListWithNoneFirstMapsToTheStations) {
    // Choice 0 stands for no station, which shifts the rows by one: C in row 2 is choice 3. An
    // empty or unknown id maps to 0, and a choice past the last station gives an empty id.
    EXPECT_EQ(_model->choiceOf("C"), 3);
    EXPECT_EQ(_model->choiceOf(""), 0);
    EXPECT_EQ(_model->choiceOf("gone"), 0);
    EXPECT_EQ(_model->idOfChoice(0), QString());
    EXPECT_EQ(_model->idOfChoice(1), "A");
    EXPECT_EQ(_model->idOfChoice(4), "D");
    EXPECT_EQ(_model->idOfChoice(5), QString());
}

TEST_F(StationListModelTest, StoreChangesArriveAsTheSmallestModelChange) {
    // The spies are never cleared, so each expected set of counts includes the steps before it.
    ModelSignals spies(*_model);
    using Counts = std::array<qsizetype, 5>;

    // D goes to row 1, which makes the order A D B C; the row numbers expected below build on it.
    _store->move(3, 1);
    EXPECT_EQ(spies.counts(), (Counts{1, 0, 0, 0, 0}));

    _store->add("Epsilon", "http://e.example/");
    EXPECT_EQ(spies.counts(), (Counts{1, 1, 0, 0, 0}));
    // The first argument, the parent index, is left out; the first and last inserted row remain.
    EXPECT_EQ(spies.inserted.last().mid(1), (QVariantList{4, 4}));

    _store->addAll({{"Zeta", "http://z.example/"}, {"Eta", "http://h.example/"}});  // an import
    // Two stations added together make one insertion over rows 5 to 6.
    EXPECT_EQ(spies.counts(), (Counts{1, 2, 0, 0, 0}));
    EXPECT_EQ(spies.inserted.last().mid(1), (QVariantList{5, 6}));

    _store->remove("B");
    EXPECT_EQ(spies.counts(), (Counts{1, 2, 1, 0, 0}));
    // B was in row 2 after the move, and its removal brings C up into that row for the rename.
    EXPECT_EQ(spies.removed.last().mid(1), (QVariantList{2, 2}));

    _store->rename("C", "Gamma Two");
    EXPECT_EQ(spies.counts(), (Counts{1, 2, 1, 1, 0}));
    const QModelIndex renamed = _model->index(2);
    // Compares only the top left and bottom right index, not the roles; both being the same index
    // means a single row changed.
    EXPECT_EQ(spies.changed.last().mid(0, 2),
              (QVariantList{QVariant::fromValue(renamed), QVariant::fromValue(renamed)}));
    EXPECT_EQ(renamed.data(StationListModel::NameRole), "Gamma Two");

    _store->rename("nobody", "Nobody");  // the store notifies, nothing changed
    EXPECT_EQ(spies.counts(), (Counts{1, 2, 1, 1, 0}));

    runTask(_store->saved());
    // The save before this line must be over, or it could write the old stations over this text
    // before load() reads it.
    writeBytes(_store->filePath(), abcdFile);
    runTask(_store->load());  // several changes at once, told as one
    emit _store->changed();
    // The three added stations go, B returns, and the order and C's name change back. No single
    // row signal can tell that, so the last count rises by one and the others stay.
    EXPECT_EQ(spies.counts(), (Counts{1, 2, 1, 1, 1}));
    EXPECT_EQ(modelIds(), storeIds());
    EXPECT_EQ(modelIds(), QStringList({"A", "B", "C", "D"}));
}

}  // namespace
