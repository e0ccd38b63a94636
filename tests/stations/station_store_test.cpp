/*
 * Exercises the station list kept in stations.json: loading it, editing it, choosing the
 * neighbouring station and remembering the last one. Edits take effect in memory at once and are
 * written afterwards, so a test runs saved() before it reads the file or opens a second store for
 * comparison. The fixture's open() already waits for the write that loading may cause, so later
 * checks see only what the test itself did. Stores are opened with a ManualClock, whose time also
 * forms the start of new station ids.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "stations/default_stations.h"
#include "stations/station_store.h"
#include "support/diagnostic_capture.h"
#include "support/file_replacements.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// The exact bytes of a first start. "hls" appears only for stations that have it set, "last" is
// written as null when there is none, and no newline follows the closing brace.
const char* const defaultsFile = R"({
  "stations": [
    {
      "id": "naxi-exyu",
      "name": "Naxi Ex Yu",
      "url": "https://naxidigital-exyu128ssl.streaming.rs:8242/;stream.nsv"
    },
    {
      "id": "radio-gorazde",
      "name": "Radio Goražde",
      "url": "https://webtvstream.bhtelecom.ba/radio_gorazde.m3u8",
      "hls": true
    },
    {
      "id": "radio-stari-grad",
      "name": "Radio Stari Grad",
      "url": "https://stream.rsgmedia.ba/listen/radio_stari_grad/radio.mp3"
    },
    {
      "id": "radio-bir",
      "name": "Radio BIR",
      "url": "http://188.40.62.20:8090/"
    },
    {
      "id": "bh-radio-1",
      "name": "BH Radio 1",
      "url": "https://webtvstream.bhtelecom.ba/bh_radio1.m3u8",
      "hls": true
    }
  ],
  "last": null
})";

// Deliberately not in the layout the store writes, so an unwanted rewrite shows up as a difference
// in bytes.
const char* const abcFile = R"({"stations": [
    {"id": "A", "name": "Alpha", "url": "http://a/"},
    {"id": "B", "name": "Beta", "url": "http://b/"},
    {"id": "C", "name": "Gamma", "url": "http://c/"}], "last": "B"})";

QStringList ids(const QList<Station>& stations) {
    QStringList result;
    for (const auto& station : stations)
        result.append(station.id());
    return result;
}

class StationStoreTest : public ::testing::Test {
protected:
    QString path() const { return QDir(_dir.path()).filePath("stations.json"); }

    // Expects the first save to succeed, so a test in which writing must fail has to call
    // StationStore::open itself.
    std::unique_ptr<StationStore> open(std::optional<QByteArray> content = std::nullopt) {
        if (content)
            writeBytes(path(), *content);
        auto store = runTask(StationStore::open(_dir.path(), _clock));
        EXPECT_TRUE(runTask(store->saved()));
        return store;
    }
    QByteArray fileBytes() const { return readBytes(path()); }

    QTemporaryDir _dir;
    ManualClock _clock;
    DiagnosticCapture _log;
};

TEST_F(StationStoreTest, FirstStartWritesTheDefaults) {
    const auto store = open();
    EXPECT_EQ(store->stations(), defaultStations());
    EXPECT_EQ(ids(store->stations()), (QStringList{"naxi-exyu", "radio-gorazde", "radio-stari-grad",
                                                   "radio-bir", "bh-radio-1"}));
    EXPECT_EQ(store->last(), std::nullopt);
    EXPECT_EQ(fileBytes(), defaultsFile);
    EXPECT_TRUE(_log.lines().isEmpty());
}

// Stricter than a parse check: valid JSON also counts as unreadable when the top level is an array
// or "stations" is a number or an object. In the sixth content, \xc3 opens a two-byte UTF-8
// character that \x28 cannot complete.
TEST_F(StationStoreTest, AnUnreadableFileIsMovedAsideBesideEarlierOnesAndReplacedByTheDefaults) {
    const QByteArray unreadable[] = {
        "not json",
        "",
        "[1, 2]",
        R"({"stations": 5, "last": "A"})",
        R"({"stations": {"id": "A"}})",
        "{\"stations\": [], \"last\": \"\xc3\x28\"}",
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
    };
    QStringList backups;
    for (const auto& content : unreadable) {
        SCOPED_TRACE(content.toStdString());
        const auto store = open(content);
        EXPECT_EQ(store->stations(), defaultStations());
        EXPECT_EQ(store->last(), std::nullopt);
        EXPECT_EQ(fileBytes(), defaultsFile);
        // The size is read before the append, so the names run ".broken", ".broken.1", ".broken.2"
        // and so on, one per round.
        backups.append(backups.isEmpty() ? ".broken" : QString(".broken.%1").arg(backups.size()));
        // Checks all copies again in every round, so a later one that overwrote an earlier one
        // would be caught.
        for (qsizetype i = 0; i < backups.size(); ++i)
            EXPECT_EQ(readBytes(path() + backups[i]), unreadable[i]) << backups[i].toStdString();
        const auto lines = _log.startingWith("[stations] stations.json not readable: ");
        EXPECT_EQ(lines.size(), 1);
        EXPECT_EQ(_log.lines().size(), 1);
        // Leaves the log empty for the next round, which again expects exactly one line.
        _log.clear();
    }
}

// A missing or null "stations" means an empty list, not the defaults, so a user who removed every
// station does not get them back.
TEST_F(StationStoreTest, AReadableFileIsTakenAsItIsWithoutRewriting) {
    struct Case {
        const char* content;
        QStringList ids;
        std::optional<QString> last;
    };
    // "last" is kept even when no station has that id, but a number there reads as none. In the
    // mixed list the empty id, the bare 3 and the numeric name are dropped, while an empty name is
    // allowed and "k" stays.
    const Case cases[] = {
        {R"({"stations": [], "last": "gone"})", {}, "gone"},
        {R"({"last": 5})", {}, std::nullopt},
        {R"({"stations": null})", {}, std::nullopt},
        {R"({"stations": [{"id": "", "name": "x", "url": "u"}, 3, {"id": "k", "name": "",
             "url": "u"}, {"id": "m", "name": 1, "url": "u"}], "last": null})",
         {"k"},
         std::nullopt},
        {abcFile, {"A", "B", "C"}, "B"},
    };
    for (const auto& [content, expectedIds, last] : cases) {
        SCOPED_TRACE(content);
        const auto store = open(QByteArray(content));
        EXPECT_EQ(ids(store->stations()), expectedIds);
        EXPECT_EQ(store->last(), last);
        // Holds even where entries were dropped on loading: the file keeps them until some change
        // saves the list.
        EXPECT_EQ(fileBytes(), content);
        EXPECT_FALSE(QFileInfo::exists(path() + ".broken"));
    }
    EXPECT_TRUE(_log.lines().isEmpty());
}

// Ids must be unique because lookups go by id. The first station wins, and each of the two later
// ones is reported on its own line.
TEST_F(StationStoreTest, ALaterStationWithATakenIdIsSkippedWithALine) {
    const auto store = open(R"({"stations": [
        {"id": "a", "name": "First", "url": "http://1/"},
        {"id": "b", "name": "Beta", "url": "http://b/"},
        {"id": "a", "name": "Second", "url": "http://2/"},
        {"id": "a", "name": "Third", "url": "http://3/"}], "last": "a"})");
    EXPECT_EQ(ids(store->stations()), (QStringList{"a", "b"}));
    EXPECT_EQ(store->byId("a")->name(), "First");
    EXPECT_EQ(_log.lines(), QStringList(2, "[stations] preskočena stanica s ponovljenim id-om: a"));
}

// The target is the position after the move: 0 to 2 takes A out and leaves B, C, then puts A at
// index 2, giving B, C, A. A target beyond either end is clamped, so 9 acts as 2 and -3 as 0.
TEST_F(StationStoreTest, MoveReordersToTheIndexInTheNewOrder) {
    struct Case {
        int from, to;
        QStringList expected;
    };
    const Case cases[] = {
        {0, 2, {"B", "C", "A"}}, {2, 0, {"C", "A", "B"}},  {0, 9, {"B", "C", "A"}},
        {1, 1, {"A", "B", "C"}}, {1, -3, {"B", "A", "C"}},
    };
    for (const auto& [from, to, expected] : cases) {
        SCOPED_TRACE(::testing::Message() << from << " to " << to);
        const auto store = open(abcFile);
        store->move(from, to);
        EXPECT_EQ(ids(store->stations()), expected);
        EXPECT_TRUE(runTask(store->saved()));
        // A second store reads the file, so the order is checked on disk as well as in memory.
        EXPECT_EQ(ids(runTask(StationStore::open(_dir.path(), _clock))->stations()), expected);
    }
    const auto store = open(abcFile);
    // Only the target is clamped. A source index that names no station throws; with three
    // stations, 3 is the first one too high.
    EXPECT_THROW(store->move(3, 0), std::out_of_range);
    EXPECT_THROW(store->move(-1, 0), std::out_of_range);
}

TEST_F(StationStoreTest, NeighbourWrapsAroundAndStartsAtTheFirst) {
    struct Case {
        std::optional<QString> id;
        int step;
        std::optional<QString> expected;
    };
    // The step wraps in both directions: from A at 0, +4 lands on 4 mod 3 = 1, which is B, and -7
    // lands on -7 + 9 = 2, which is C. With an unknown id or none, the step is ignored and the
    // first station is returned.
    const Case cases[] = {
        {"C", 1, "A"},  {"A", -1, "C"}, {"B", 1, "C"},          {"A", 4, "B"},
        {"A", -7, "C"}, {"X", 1, "A"},  {std::nullopt, 0, "A"}, {std::nullopt, -1, "A"},
    };
    const auto store = open(abcFile);
    for (const auto& [id, step, expected] : cases) {
        SCOPED_TRACE(::testing::Message() << id.value_or("none").toStdString() << " " << step);
        const auto found = store->neighbour(id, step);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id(), expected);
    }
    const auto empty = open(R"({"stations": []})");
    // With no stations there is nothing to wrap to, so the result is nullopt for a known-looking
    // id and for none.
    EXPECT_EQ(empty->neighbour("A", 1), std::nullopt);
    EXPECT_EQ(empty->neighbour(std::nullopt, 0), std::nullopt);
}

TEST_F(StationStoreTest, AddMakesDistinctTimeBasedIdsEvenWithinOneMillisecond) {
    const auto store = open(abcFile);
    // Taken once before the loop, so the prefix check relies on the clock standing still during
    // all fifty adds. An id is this base-36 time followed by one to six more characters, which
    // must keep the ids apart.
    const QString timePart = QString::number(_clock.localTime().toMSecsSinceEpoch(), 36);
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const Station added = store->add("New", "http://new/", i % 2 == 0, "http://logo/");
        EXPECT_TRUE(added.id().startsWith(timePart));
        EXPECT_GT(added.id().size(), timePart.size());
        EXPECT_LE(added.id().size(), timePart.size() + 6);
        seen.insert(added.id());
        EXPECT_EQ(store->stations().last(), added);
    }
    EXPECT_EQ(seen.size(), 50);
    EXPECT_TRUE(store->containsUrl("http://new/"));
    // URLs are compared exactly; a missing trailing slash makes a different one.
    EXPECT_FALSE(store->containsUrl("http://new"));
}

// A bulk add has to stay one notification and one file write, however many stations it brings.
TEST_F(StationStoreTest, AddAllAppendsInOrderAsOneChangeWithOneWrite) {
    const auto store = open(abcFile);
    int changes = 0;
    QObject::connect(store.get(), &StationStore::changed, [&] { ++changes; });
    FileReplacements replaced(_dir.path());
    QList<NewStation> many;
    for (int i = 0; i < 2000; ++i)
        many.append({"S" + QString::number(i), "http://s" + QString::number(i) + "/", i == 7,
                     std::nullopt});
    const QList<Station> added = store->addAll(many);
    ASSERT_TRUE(runTask(store->saved()));

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(replaced.of("stations.json"), 1);
    ASSERT_EQ(added.size(), 2000);
    // mid(3) skips the three stations that were there before.
    EXPECT_EQ(store->stations().mid(3), added);
    EXPECT_EQ(added[7].hls(), true);
    EXPECT_EQ(added[1999].url(), "http://s1999/");
    const QStringList addedIds = ids(added);
    // A set drops duplicates, so its size of 2000 proves that ids are distinct within one batch.
    EXPECT_EQ(QSet<QString>(addedIds.begin(), addedIds.end()).size(), 2000);
    EXPECT_EQ(runTask(StationStore::open(_dir.path(), _clock))->stations(), store->stations());

    // An empty batch is no change: it neither notifies nor writes.
    store->addAll({});
    ASSERT_TRUE(runTask(store->saved()));
    EXPECT_EQ(changes, 1);
    // The earlier query gave 1 and this one gives 0, so of() counts the replacements since it was
    // last asked.
    EXPECT_EQ(replaced.of("stations.json"), 0);
}

// All four calls notify, including the two for the unknown id "X", which alter nothing. The name
// is stored untrimmed, and removing the last-played station leaves last() pointing at its id.
TEST_F(StationStoreTest, RenameAndRemoveKeepOrderAndLastAndAlwaysNotify) {
    const auto store = open(abcFile);
    int changed = 0;
    QObject::connect(store.get(), &StationStore::changed, [&] { ++changed; });
    // stations() gives a list that later edits must not reach, so callers can hold on to it while
    // the store changes.
    const auto before = store->stations();

    store->rename("B", "  Renamed ");
    EXPECT_EQ(store->stations()[1], Station("B", "  Renamed ", "http://b/"));
    store->remove("B");
    EXPECT_EQ(ids(store->stations()), (QStringList{"A", "C"}));
    EXPECT_EQ(store->last(), "B");
    store->rename("X", "none");
    store->remove("X");
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(ids(before), (QStringList{"A", "B", "C"})) << "a snapshot must not change";

    EXPECT_TRUE(runTask(store->saved()));
    const auto reopened = runTask(StationStore::open(_dir.path(), _clock));
    EXPECT_EQ(reopened->stations(), store->stations());
    EXPECT_EQ(reopened->last(), "B");
    EXPECT_EQ(store->byId("C"), Station("C", "Gamma", "http://c/"));
    EXPECT_EQ(store->byId(std::nullopt), std::nullopt);
}

TEST_F(StationStoreTest, SetLastSavesOnlyANewValueAndNotifiesNobody) {
    const auto store = open(abcFile);
    int changed = 0;
    QObject::connect(store.get(), &StationStore::changed, [&] { ++changed; });
    // With the file gone, any write would create it again, which makes an unwanted save visible.
    QFile::remove(path());
    store->setLast("B");
    EXPECT_TRUE(runTask(store->saved()));
    EXPECT_FALSE(QFileInfo::exists(path())) << "an unchanged last must not be written";

    // A new value is saved, yet changed stays silent, because the list itself is the same.
    store->setLast("C");
    EXPECT_TRUE(runTask(store->saved()));
    EXPECT_EQ(runTask(StationStore::open(_dir.path(), _clock))->last(), "C");
    EXPECT_EQ(changed, 0);
}

// The list goes from A, B, C to B, C, A by the move, then A is renamed, then C is removed, which
// leaves B and the renamed A. One saved() covers all three edits.
TEST_F(StationStoreTest, QuickChangesAreWrittenInOrderAndTheFileEndsWithTheLast) {
    const auto store = open(abcFile);
    store->move(0, 2);
    store->rename("A", "First");
    store->remove("C");
    EXPECT_EQ(fileBytes(), abcFile) << "writes happen after the operations return";
    EXPECT_TRUE(runTask(store->saved()));
    EXPECT_EQ(fileBytes(), R"({
  "stations": [
    {
      "id": "B",
      "name": "Beta",
      "url": "http://b/"
    },
    {
      "id": "A",
      "name": "First",
      "url": "http://a/"
    }
  ],
  "last": "B"
})");
}

// A plain file sits where the data folder belongs, so the folder cannot be created and both the
// defaults and the added station fail to save.
TEST_F(StationStoreTest, AnUnwritableFolderKeepsTheStateInMemoryAndTheNextSaveRepairs) {
    const QString folder = QDir(_dir.path()).filePath("data");
    writeBytes(folder, "a file where the folder should be");
    const auto store = runTask(StationStore::open(folder, _clock));
    EXPECT_FALSE(runTask(store->saved()));
    store->add("New", "http://new/");
    EXPECT_FALSE(runTask(store->saved()));
    EXPECT_EQ(_log.startingWith("[stations] save failed: ").size(), 2);
    // The five defaults plus the added one: a failed save does not undo the change in memory.
    EXPECT_EQ(store->stations().size(), 6);

    QFile::remove(folder);
    // The value has to be new, as setLast skips saving otherwise. The save writes the full state,
    // so the station added during the failures reaches the disk too.
    store->setLast("radio-bir");
    EXPECT_TRUE(runTask(store->saved()));
    const auto reopened = runTask(StationStore::open(folder, _clock));
    EXPECT_EQ(reopened->stations(), store->stations());
    EXPECT_EQ(reopened->last(), "radio-bir");
}

TEST_F(StationStoreTest, DamagedBytesNeverCrashTheLoad) {
    const QByteArray valid = abcFile;
    // The fixed seed makes the damage the same on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = valid;
        const int edits = 1 + int(random() % 4);
        for (int i = 0; i < edits; ++i) {
            const auto at = qsizetype(random() % bytes.size());
            switch (random() % 3) {
                case 0:
                    bytes[at] = char(random() % 256);
                    break;
                case 1:
                    // May ask for more bytes than remain; QByteArray::remove then stops at the
                    // end.
                    bytes.remove(at, 1 + qsizetype(random() % 8));
                    break;
                default:
                    bytes.truncate(at);
                    break;
            }
            // A cut at position 0 or a removal can leave nothing, and the next edit would then
            // take a remainder by zero.
            if (bytes.isEmpty())
                bytes = "x";
        }
        const auto store = open(bytes);
        // Holds whichever way the load went, with surviving entries or with the defaults: no
        // station may lack an id or a URL.
        for (const auto& station : store->stations()) {
            EXPECT_FALSE(station.id().isEmpty());
            EXPECT_FALSE(station.url().isEmpty());
        }
    }
}

}  // namespace
