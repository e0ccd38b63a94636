/*
 * These tests play a station through the fixture's handler, publish events into its source's log
 * and read the model's rows back as text. A model is built with a row limit and the shared window
 * sight, and is then checked both for what it shows and for the row signals it emits. Lines
 * published before the model exists must appear as its starting rows, while later ones must arrive
 * as signals. A language switch and a change of visibility are driven from the test while the
 * model is alive.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "l10n/translations.h"
#include "player/handler_fixture.h"
#include "player/player_failure.h"
#include "ui/details/event_log_model.h"
#include "ui/shared/window_sight.h"

namespace orvanta::testing {
namespace {

// The window's log over the fixture's real handler: the source's events as the window shows them.
class EventLogModelTest : public HandlerTest {
protected:
    // The language outlives the fixture, so a test that ends in Bosnian would otherwise hand it on
    // to the tests that run after it.
    void TearDown() override {
        useLanguage("en");
        HandlerTest::TearDown();
    }

    // Needs a source, so playAndSettle has to come first. Draining before the return lets a test
    // check the model or its spies straight after the call.
    void say(LogEvent event) {
        lastSource()->log().publish(std::move(event));
        ManualClock::drain();
    }

    static QStringList lines(const EventLogModel& model) {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.data(model.index(row), EventLogModel::lineRole).toString();
        return shown;
    }

    // Stays in the test's hands after the model is built: flipping it with setSeen is what holds
    // lines back or lets them in.
    WindowSight sight;
};

TEST_F(EventLogModelTest, ShowsTheEventsInTheWindowsLanguageNewestFirst) {
    // A fixed local time makes whole lines comparable; the single digits also show that the stamp
    // is padded, 7:5:9 becoming 07:05:09.
    clock.setLocalTime(QDateTime(QDate(2026, 3, 2), QTime(7, 5, 9)));
    playAndSettle("a");
    say({LogCode::connectionError,
         {"Failed to connect to 127.0.0.1 port 18001 after 0 ms: Couldn't connect to server"},
         Failure{FailureKind::refused}});
    // The words are already in another language than the English window, so the row can only come
    // out right if it is built from the failure kind and not from this text.
    say({LogCode::connectionError,
         {"Glavno računalo nije nađeno"},
         Failure{FailureKind::nameNotFound}});
    say({LogCode::reconnected, {"3", "127.0.0.1"}});
    // Built after all four events, with room for 60, so the rows checked below come from the log's
    // history and not from insertions.
    EventLogModel model(*handler, 60, sight);
    // Checks the model's indexes and signals against Qt's model rules as it changes, and aborts
    // the run on a breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    useLanguage("en");
    const QStringList english{
        "07:05:09  Reconnected (attempt 3, server 127.0.0.1)",
        "07:05:09  Connection error: unknown server",
        "07:05:09  Connection error: refused",
        "07:05:09  --- Alpha, reserve 30 s",
    };
    EXPECT_EQ(lines(model), english);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    useLanguage("bs");
    // Must be an ASSERT, because last() on an empty spy is not allowed.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last()[0].toModelIndex().row(), 0)
        << "a language change re-renders every row";
    EXPECT_EQ(changed.last()[1].toModelIndex().row(), 3);
    EXPECT_EQ(lines(model), (QStringList{
                                "07:05:09  Ponovo spojeno (pokušaj 3, server 127.0.0.1)",
                                "07:05:09  Greška veze: nepoznat server",
                                "07:05:09  Greška veze: odbijeno",
                                "07:05:09  --- Alpha, rezerva 30 s",
                            }));
    // The console and the CLI keep the library's own words, in Bosnian.
    EXPECT_EQ(handler->logLines().at(2), "07:05:09  Greška veze: Glavno računalo nije nađeno");
}

// The player's words are kept only when they say no known kind.
TEST_F(EventLogModelTest, APlayerErrorIsToldByItsKindElseInThePlayersWords) {
    playAndSettle("a");
    for (const char* words : {"loading failed (http: HTTP error 404 Not Found)", "odd failure"})
        say({LogCode::playerError, {words}, playerFailure(words)});
    // A limit of 2 leaves out the station line that playAndSettle logged. The newest comes first,
    // so row 0 is "odd failure" and row 1 the 404.
    EventLogModel model(*handler, 2, sight);
    EXPECT_TRUE(lines(model)[0].endsWith("  Player error: odd failure, reconnecting"));
    EXPECT_TRUE(lines(model)[1].endsWith("  Player error: HTTP error 404, reconnecting"));
}

TEST_F(EventLogModelTest, ANewLineIsOneRowAtTheTopAndTheOldestShownGoes) {
    playAndSettle("a");
    // With the station line the log now holds four lines, so a model limited to 3 starts with
    // songs 3, 2 and 1.
    for (int i = 1; i <= 3; ++i)
        say({LogCode::song, {QString("song %1").arg(i)}});
    EventLogModel model(*handler, 3, sight);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    say({LogCode::song, {"song 4"}});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 0);
    ASSERT_EQ(removed.size(), 1);
    // Row 2 is song 1 only while three rows exist, so the oldest row has to go before the new one
    // comes in. Inserting first would make it row 3.
    EXPECT_EQ(removed[0][1].toInt(), 2);
    // A reset would also give the right lines, but it makes an attached view drop its selection
    // and current item.
    EXPECT_EQ(reset.size(), 0);
    const QStringList shown = lines(model);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].endsWith("Song: song 4"));
    EXPECT_TRUE(shown[2].endsWith("Song: song 2"));
}

// Lines that come while the window is unseen wait; seen again, the newest `limit` come in at once.
TEST_F(EventLogModelTest, LinesWaitWhileUnseenAndComeInAsOneInsertion) {
    playAndSettle("a");  // its first line: "--- Alpha, reserve 30 s"
    say({LogCode::song, {"song 1"}});
    EventLogModel model(*handler, 3, sight);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Runs on across both rounds: the first sends song 2, the second songs 3 to 6.
    int song = 2;
    // In the first round the model goes from two rows to three, so the station line stays last. In
    // the second, four lines wait but only songs 6, 5 and 4 fit; song 3 is never shown.
    for (const auto& [arriving, newest, oldest] :
         {std::tuple{1, "song 2", "--- Alpha"}, std::tuple{4, "song 6", "song 4"}}) {
        sight.setSeen(false);
        for (int i = 0; i < arriving; ++i)
            say({LogCode::song, {QString("song %1").arg(song++)}});
        EXPECT_EQ(inserted.size() + removed.size(), 0) << arriving << " while unseen";
        sight.setSeen(true);
        ASSERT_EQ(inserted.size(), 1);
        // Argument 2 is the last inserted row, so with an insertion at the top, adding one gives
        // the count: rows 0 to 2 for the four waiting lines.
        EXPECT_EQ(inserted[0][2].toInt() + 1, std::min(arriving, 3));
        const QStringList shown = lines(model);
        ASSERT_EQ(shown.size(), 3);
        EXPECT_TRUE(shown.first().endsWith("Song: " + QString(newest)))
            << shown.join('|').toStdString();
        EXPECT_TRUE(shown.last().contains(oldest)) << shown.join('|').toStdString();
        // The spies live through both rounds, so they are emptied for the next round's counts to
        // start from zero.
        inserted.clear();
        removed.clear();
    }
}

}  // namespace
}  // namespace orvanta::testing
