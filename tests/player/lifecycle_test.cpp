/*
 * Takes the handler through starts, switches, stops, station edits and its own destruction, and
 * reads the outcome from the fake player, the fake sources, the store and the log. Handler
 * operations are detached tasks, so a test issues them, drains the manual clock and then looks;
 * several issued before one drain overlap. Waits of a known length are stepped through with
 * clock.advance. An engine start that gets through adds one source to sources.created, an HLS
 * start none, so the size of that list tells whether the handler connected again. The list carries
 * on when makeHandler replaces the handler.
 */
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

class LifecycleTest : public HandlerTest {};

TEST_F(LifecycleTest, StartLoadsTheSourceUrlIntoThePlayerAndPlays) {
    settings->setReserveTarget(20);
    playAndSettle("a");
    ASSERT_EQ(sources.created.size(), 1u);
    EXPECT_EQ(lastSource()->url, QUrl("http://alpha.test/live"));
    EXPECT_EQ(lastSource()->reserveTarget, 20.0);
    EXPECT_EQ(player->calls,
              QStringList({"volume 1", "stop", "speed 1",
                           "load stream http://127.0.0.1:40000/stream.mp3", "play"}));
    EXPECT_TRUE(handler->playing());
    EXPECT_EQ(handler->transportState(), TransportState::of(true, false));
    EXPECT_EQ(store->last(), QString("a"));
    EXPECT_EQ(logTexts(), QStringList({"--- Alpha, rezerva 20 s"}));
    // The console gets the line with a "[radio] " prefix and no time stamp, while the handler's
    // own log puts a time in front.
    EXPECT_TRUE(console.contains("[radio] --- Alpha, rezerva 20 s"));
}

TEST_F(LifecycleTest, StartLineShowsTheNameAsItIs) {
    // The name holds Qt's own place markers. Were the name and the reserve filled in by two
    // chained arg() calls, the second would write into the name and give "Radio %2 30".
    store->rename("a", "Radio %2 %1");
    playAndSettle("a");
    EXPECT_EQ(logTexts(), QStringList({"--- Radio %2 %1, rezerva 30 s"}));
}

TEST_F(LifecycleTest, QuickSuccessiveStartsCreateOneSourceForTheLastChoice) {
    int lastChanges = 0;
    QObject::connect(handler.get(), &RadioHandler::stationChanged, [&] { ++lastChanges; });
    // No drain separates the three starts, so each later one arrives while the earlier ones are
    // still pending.
    detach(handler->playStation(station("a")));
    detach(handler->playStation(station("b")));
    detach(handler->playStation(station("h")));
    // Read before the drain: the handler counts as playing from the request on, not from the first
    // sound.
    EXPECT_TRUE(handler->playing());
    ManualClock::drain();
    ASSERT_TRUE(handler->source());
    EXPECT_TRUE(handler->source()->playlist());
    // Empty because the starts of "a" and "b" were overtaken before they made a source, and "h" is
    // HLS and needs none from the factory.
    EXPECT_TRUE(sources.created.empty());
    EXPECT_EQ(handler->station(), station("h"));
    // Each choice is announced, although just the last one is logged and loaded.
    EXPECT_EQ(lastChanges, 3);
    EXPECT_EQ(store->last(), QString("h"));
    EXPECT_EQ(logTexts().filter("--- ").size(), 1);
    EXPECT_EQ(player->callsStartingWith("load"),
              QStringList({"load hls https://hls.test/list.m3u8"}));
}

TEST_F(LifecycleTest, StopDuringTheShutdownWaitCancelsThePendingStart) {
    playAndSettle("a");
    detach(handler->playStation(station("b")));
    // Comes while the start of "b" still waits for the source of "a" to shut down, so that start
    // must not go on afterwards.
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_EQ(sources.created.size(), 1u);
    EXPECT_FALSE(handler->source());
    EXPECT_FALSE(handler->playing());
    // Still the source of "a", as "b" never got one. The switch and the stop both want it shut
    // down, yet it is stopped once.
    EXPECT_EQ(lastSource()->stopCalls, 1);
    // A cancelled start keeps its choice: the station is "b" although "b" never played.
    EXPECT_EQ(handler->station(), station("b"));
    EXPECT_FALSE(handler->stats());
}

TEST_F(LifecycleTest, HangingSourceStopDelaysTheNextStartByThreeSecondsOnly) {
    sources.hangStop = true;
    playAndSettle("a");
    detach(handler->playStation(station("b")));
    // One millisecond short of the limit: 2999 ms pass with no new source, and the next 1 ms makes
    // 3000 and lets "b" start without the old source having answered.
    clock.advance(2999ms);
    EXPECT_EQ(sources.created.size(), 1u);
    EXPECT_TRUE(handler->playing());
    clock.advance(1ms);
    ASSERT_EQ(sources.created.size(), 2u);
    EXPECT_EQ(handler->source(), lastSource());
    EXPECT_EQ(lastSource()->url, QUrl("http://beta.test/live"));
}

TEST_F(LifecycleTest, OneOffLinkLeavesTheLastStationAlone) {
    playAndSettle("b");
    // The id "cli" is not in the store's list, so this start must leave `last` at "b".
    detach(
        handler->playStation(Station("cli", "http://other.test/live", "http://other.test/live")));
    ManualClock::drain();
    EXPECT_EQ(lastSource()->url, QUrl("http://other.test/live"));
    EXPECT_EQ(store->last(), QString("b"));
    detach(handler->stop());
    ManualClock::drain();
    // Builds a second handler over the same store and points `player` at a new fake, so what it
    // plays can come from `last` alone and not from the first handler's memory.
    makeHandler();  // the next start-up plays the user's station again
    detach(handler->play());
    ManualClock::drain();
    EXPECT_EQ(lastSource()->url, QUrl("http://beta.test/live"));
}

TEST_F(LifecycleTest, PlayChoosesCurrentThenLastThenFirstStation) {
    detach(handler->play());
    ManualClock::drain();
    EXPECT_EQ(handler->station(), station("a"));  // nothing chosen yet: the first station

    detach(handler->stop());
    ManualClock::drain();
    // Playing "a" made it the last station, so `last` has to be overwritten for the new handler to
    // show that it reads it.
    store->setLast("b");
    makeHandler();  // a new start-up reads `last`
    EXPECT_EQ(handler->station(), station("b"));
    detach(handler->play());
    ManualClock::drain();
    EXPECT_EQ(lastSource()->url, QUrl("http://beta.test/live"));

    detach(handler->play());  // already on: nothing
    ManualClock::drain();
    // One source from each handler, "a" and then "b"; the third play() added none.
    EXPECT_EQ(sources.created.size(), 2u);
}

TEST_F(LifecycleTest, PlayWithAnEmptyListDoesNothing) {
    for (const auto& id : {"a", "b", "h"})
        store->remove(id);
    // Lets the handler take in the removals before play() looks for a station.
    ManualClock::drain();
    detach(handler->play());
    ManualClock::drain();
    EXPECT_FALSE(handler->playing());
    EXPECT_TRUE(handler->logLines().isEmpty());
}

TEST_F(LifecycleTest, SkippingWrapsAroundTheList) {
    // The stored order is a, b, h, so "h" is the end of the list: next wraps to "a", and previous
    // from "a" wraps back to "h".
    playAndSettle("h");
    detach(handler->skipToNext());
    ManualClock::drain();
    EXPECT_EQ(handler->station(), station("a"));
    detach(handler->skipToPrevious());
    ManualClock::drain();
    EXPECT_EQ(handler->station(), station("h"));
}

TEST_F(LifecycleTest, DeletingThePlayingStationStopsAndClearsIt) {
    playAndSettle("a");
    store->remove("a");
    ManualClock::drain();
    // Unlike a plain stop, which keeps the station for the next play(), a deletion clears it.
    EXPECT_FALSE(handler->station());
    EXPECT_FALSE(handler->playing());
    EXPECT_EQ(lastSource()->stopCalls, 1);
    EXPECT_EQ(logTexts().last(), "Zaustavljeno");
}

TEST_F(LifecycleTest, RenamingThePlayingStationUpdatesItWithoutRestart) {
    playAndSettle("a");
    store->rename("a", "Alpha Two");
    ManualClock::drain();
    EXPECT_EQ(handler->station()->name(), "Alpha Two");
    ASSERT_TRUE(handler->nowPlaying());
    EXPECT_EQ(handler->nowPlaying()->title(), "Alpha Two");
    // One source with no stop call shows that the new name reached the handler and the current
    // item over the same connection.
    EXPECT_EQ(sources.created.size(), 1u);
    EXPECT_EQ(lastSource()->stopCalls, 0);
}

TEST_F(LifecycleTest, AnEditedLinkPlaysFromTheNextStartWhatPlaysGoesOn) {
    playAndSettle("a");
    // The running source keeps the link it was started with. The stop and play below make the
    // handler use the stored station again, and only then does the moved link show up.
    store->edit("a", "Alpha", "http://alpha.test/moved", false);
    ManualClock::drain();
    EXPECT_EQ(sources.created.size(), 1u);
    EXPECT_EQ(lastSource()->stopCalls, 0);

    detach(handler->stop());
    ManualClock::drain();
    detach(handler->play());
    ManualClock::drain();
    ASSERT_EQ(sources.created.size(), 2u);
    EXPECT_EQ(lastSource()->url, QUrl("http://alpha.test/moved"));

    // Edited while the moved link plays: the station turns from an engine stream into HLS, so the
    // next start must choose its way of playing anew.
    store->edit("a", "Alpha", "https://alpha.test/list.m3u8", true);
    detach(handler->stop());
    ManualClock::drain();
    detach(handler->play());
    ManualClock::drain();
    EXPECT_EQ(sources.created.size(), 2u) << "an HLS station plays without an engine";
    EXPECT_EQ(player->callsStartingWith("load").last(), "load hls https://alpha.test/list.m3u8");
}

TEST_F(LifecycleTest, FailedEngineStartReturnsToIdleWithTheStationKept) {
    // The source is created and then fails in its start, so there is one to clean up: it must
    // still be stopped once.
    sources.startError = "no answer";
    playAndSettle("a");
    EXPECT_FALSE(handler->playing());
    EXPECT_FALSE(handler->stats());
    EXPECT_EQ(handler->speed(), 1.0);
    EXPECT_EQ(handler->station(), station("a"));
    EXPECT_EQ(logTexts().last(), "Ne mogu pustiti: no answer");
    EXPECT_EQ(lastSource()->stopCalls, 1);
}

TEST_F(LifecycleTest, ShutdownResetsSpeedAndStats) {
    settings->setReserveTarget(30);
    playAndSettle("a");
    lastSource()->reserveSeconds = 10;
    // Fills handler->stats(), so that its clearing can be seen. The speed follows the
    // reserveSeconds field set above; the next test gets 0.98 from that field without publishing
    // stats.
    lastSource()->stats().publish(EngineStats({.reserveSeconds = 10, .connected = true}));
    clock.advance(250ms);
    // A reserve of 10 s against a target of 30 s slows playback to 0.98.
    EXPECT_EQ(handler->speed(), 0.98);
    EXPECT_TRUE(handler->stats());
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_EQ(handler->speed(), 1.0);
    EXPECT_EQ(player->speed(), 1.0);
    EXPECT_FALSE(handler->stats());
    EXPECT_EQ(handler->transportState(), TransportState::of(false, false));
}

TEST_F(LifecycleTest, TheSpeedAfterASwitchIsWhatThePlayerRunsAt) {
    settings->setReserveTarget(30);
    playAndSettle("a");
    lastSource()->reserveSeconds = 10;
    clock.advance(250ms);
    ASSERT_EQ(handler->speed(), 0.98);
    playAndSettle("b");
    // A reserve equal to the target calls for normal speed. A 0.98 left over from "a", in the
    // player or in the handler's own value, would show here.
    lastSource()->reserveSeconds = 30;
    clock.advance(250ms);
    EXPECT_EQ(player->speed(), 1.0);
    EXPECT_EQ(handler->speed(), 1.0);
}

TEST_F(LifecycleTest, EventLogKeeps200TimeStampedLinesFromTheSource) {
    // A fixed clock makes the stamp predictable: eight characters of time and two spaces, the ten
    // that logTexts() cuts off.
    clock.setLocalTime(QDateTime(QDate(2026, 3, 2), QTime(7, 5, 9)));
    playAndSettle("a");
    for (int i = 1; i <= 200; ++i)
        lastSource()->log().publish({LogCode::song, {QString("line %1").arg(i)}});
    ManualClock::drain();
    const auto& lines = handler->logLines();
    ASSERT_EQ(lines.size(), 200);
    EXPECT_EQ(lines.first(),
              "07:05:09  Pjesma: line 1");  // the start line was the 201st from the end
    EXPECT_EQ(lines.last(), "07:05:09  Pjesma: line 200");
    EXPECT_TRUE(console.filter("line ").isEmpty());  // sources print their own lines
}

// The window destroys the handler at quit without awaiting the stop it issued.
TEST_F(LifecycleTest, SourceEventsAfterTheHandlerIsDestroyedReachNothing) {
    playAndSettle("a");
    lastSource()->stats().publish(EngineStats({.connected = true}));
    lastSource()->log().publish({LogCode::song, {"late line"}});
    // No drain comes between the events, this stop and the reset, so whatever they left queued
    // runs when the handler is already gone.
    detach(handler->stop());
    handler.reset();
    ManualClock::drain();  // ASan reports any touch of the destroyed handler
    // Runs past delayed work as well, such as the three-second limit on a source's stop.
    clock.advance(10s);
}

}  // namespace
}  // namespace orvanta::testing
