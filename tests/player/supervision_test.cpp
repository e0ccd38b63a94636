/*
 * Drives the handler's regular check of a playing station with a fake player, a fake source and a
 * manual clock. The tests set a reserve, a player state or an error, move the clock by ticks of
 * 250 ms, and then read the speed, the player's recorded calls and the log. They cover slowing
 * down to refill the reserve, reconnecting after errors, growing waits without a sound output, and
 * reloading a stalled HLS player. Error reactions run when the clock is drained, so a drain
 * follows a reported error before its effect is checked.
 */
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

class SupervisionTest : public HandlerTest {};

// One tick of a refill case: the reserve in seconds and the refill setting go in, the speed comes
// out.
struct RefillStep {
    double reserve;
    bool refill;
    double speed;  // expected after the tick
};

// Steps run in order on one station, because the speed inside the band depends on the step before.
struct RefillCase {
    const char* name;
    std::vector<RefillStep> steps;
    QStringList log;  // lines after the start line
};

class RefillBandTest : public HandlerTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillBandTest, SpeedFollowsTheReserveWithABand) {
    settings->setReserveTarget(30);
    playAndSettle("a");
    for (const auto& step : GetParam().steps) {
        settings->setRefill(step.refill);
        lastSource()->reserveSeconds = step.reserve;
        // One tick; the new reserve and setting have no effect on the speed until it runs.
        clock.advance(250ms);
        EXPECT_EQ(player->speed(), step.speed) << "reserve " << step.reserve;
        EXPECT_EQ(handler->speed(), step.speed) << "reserve " << step.reserve;
    }
    // Comparing the whole log also proves that a speed that stays the same is not logged again.
    EXPECT_EQ(logTexts().mid(1), GetParam().log);
}

const QString slower = QString::fromUtf8("Sporije 2% dok se rezerva puni");
const QString normal = QString::fromUtf8("Rezerva puna, normalna brzina");

// With a target of 30 s the player slows at 28.9 s, more than 1 s below it, and returns to normal
// only at 30.0 s. At 29.5 s it keeps the speed it had, 0.98 in the first case and 1.0 in the
// second, so a reserve that wavers near the target doesn't switch the speed back and forth.
// Turning refill off gives 1.0 at once, however low the reserve is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefillBandTest,
    ::testing::Values(
        RefillCase{"BelowBandSlowsUntilFull",
                   {{28.9, true, 0.98}, {29.5, true, 0.98}, {30.0, true, 1.0}},
                   {slower, normal}},
        RefillCase{"InsideBandKeepsNormal", {{29.5, true, 1.0}, {28.9, true, 0.98}}, {slower}},
        RefillCase{"RefillOffRestoresNormal",
                   {{20.0, true, 0.98}, {20.0, false, 1.0}, {10.0, false, 1.0}},
                   {slower, normal}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupervisionTest, TickReportsPositionAndWritesTheStateLineEveryFiveSeconds) {
    playAndSettle("a");
    lastSource()->reserveSeconds = 30;
    player->setPosition(12500ms, 14000ms);
    // 19 ticks of 250 ms, one short of five seconds; the 20th writes the state line. The source
    // gets the position at each tick, which makes 20 in all.
    clock.advance(4750ms);
    EXPECT_TRUE(console.filter("[player]").isEmpty());
    clock.advance(250ms);
    EXPECT_EQ(console.filter("[player]"),
              QStringList({"[player] state=ready playing=true pos=12.5 buffered=14.0 speed=1.0"}));
    EXPECT_EQ(lastSource()->positions.size(), 20u);
    EXPECT_EQ(lastSource()->positions.back(), 12500ms);
    // The state line belongs to the console only and must stay out of the log that the handler
    // keeps.
    EXPECT_TRUE(handler->logLines().filter("state=").isEmpty());
}

TEST_F(SupervisionTest, PlayerErrorReconnectsTheEngineOnce) {
    playAndSettle("a");
    // Holding the loads keeps the first reconnect unfinished while the second error arrives. Both
    // errors are logged, but only one reconnect may be under way.
    player->holdLoads();
    player->reportError("broken pipe");
    ManualClock::drain();
    player->reportError("broken pipe");
    ManualClock::drain();
    EXPECT_EQ(logTexts().filter("Greška plejera").size(), 2);
    EXPECT_EQ(player->callsStartingWith("load").size(), 2);  // the start and one reconnect
    player->releaseLoads();
    ManualClock::drain();
    EXPECT_EQ(player->callsStartingWith("load").last(),
              "load stream http://127.0.0.1:40000/stream.mp3");
    // Loading alone is not enough: play has to follow once the held load is released.
    EXPECT_EQ(player->calls.last(), "play");
}

TEST_F(SupervisionTest, FailedReconnectIsLoggedWithoutRetry) {
    playAndSettle("a");
    player->failLoads(1, "connection refused");
    player->reportError("eof");
    ManualClock::drain();
    EXPECT_EQ(logTexts().last(),
              QString::fromUtf8("Plejer se ne može ponovo spojiti: connection refused"));
    // Ten more seconds bring no further load: the two are the start and the reconnect that failed.
    clock.advance(10s);
    EXPECT_EQ(player->callsStartingWith("load").size(), 2);
}

// mpv's words when no sound server answers and no sound card opens.
const QString noOutput = QStringLiteral(
    "audio output initialization failed (Playback open error: No such file or directory)");

// Reconnecting at once would fail again many times a second: the output is tried after growing
// waits instead, said once, while the station goes on filling its reserve.
TEST_F(SupervisionTest, WithoutASoundOutputThePlayerIsTriedAgainAfterGrowingWaits) {
    playAndSettle("h");  // a failure of an earlier station's player does not count
    player->reportError(noOutput);
    ManualClock::drain();
    playAndSettle("a");
    ASSERT_EQ(player->callsStartingWith("load stream").size(), 1);
    player->reportError(noOutput);
    ManualClock::drain();
    ASSERT_TRUE(handler->soundOutputMissing());
    // Counts the stream loads of station "a", beginning with its start; the loop raises it with
    // each try.
    qsizetype loads = 1;
    // The wait doubles from 1 s and stops growing at 30 s. Each try is checked 1 ms before it is
    // due and again when it is due, and then fails, which starts the next wait.
    for (const auto wait : {1s, 2s, 4s, 8s, 16s, 30s, 30s}) {
        clock.advance(wait - 1ms);
        EXPECT_EQ(player->callsStartingWith("load stream").size(), loads) << "before " << wait;
        clock.advance(1ms);
        EXPECT_EQ(player->callsStartingWith("load stream").size(), ++loads) << "after " << wait;
        EXPECT_EQ(player->calls.last(), "play");
        player->reportError(noOutput);
        ManualClock::drain();
    }
    const QString said = QString::fromUtf8("Nema zvučnog izlaza: ") + noOutput;
    // Two lines: one from station "h" and one from "a". The seven failed tries in between add
    // none.
    EXPECT_EQ(logTexts().filter("zvučnog izlaza"), QStringList({said, said}));
    EXPECT_TRUE(logTexts().filter("Greška plejera").isEmpty());
    // The engine was never stopped, so the source could go on filling the reserve while there was
    // no output.
    EXPECT_EQ(lastSource()->stopCalls, 0);
    EXPECT_TRUE(handler->playing());

    // A device has come: the next try plays on it.
    clock.advance(30s);
    // A position that moves on is the sign that sound comes out; the tick after it clears the
    // missing state.
    player->setPosition(400ms, 4000ms);
    clock.advance(250ms);
    EXPECT_FALSE(handler->soundOutputMissing());
    EXPECT_EQ(logTexts().last(), QString::fromUtf8("Zvučni izlaz ponovo radi"));
    // Twice the longest wait passes without another load, so no try is left over from before.
    clock.advance(60s);
    EXPECT_EQ(player->callsStartingWith("load stream").size(), loads + 1);

    // Gone again later: said again, tried again from the shortest wait.
    player->reportError(noOutput);
    ManualClock::drain();
    clock.advance(1s);
    EXPECT_EQ(player->callsStartingWith("load stream").size(), loads + 2);
    EXPECT_EQ(logTexts().filter("Nema zvučnog izlaza").size(), 3);

    // Stopping clears the missing state and drops the try that was waiting, so the next 60 s load
    // nothing.
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_FALSE(handler->soundOutputMissing());
    clock.advance(60s);
    EXPECT_EQ(player->callsStartingWith("load stream").size(), loads + 2);
}

// The engine's loopback stream never ends on its own; a live playlist's end is a stall.
TEST_F(SupervisionTest, PlayerAtTheEndOfTheStreamIsReconnectedForAnEngineOnly) {
    playAndSettle("a");
    player->setState(ProcessingState::completed, false);
    ManualClock::drain();
    EXPECT_EQ(logTexts().filter("Greška plejera"),
              QStringList({QString::fromUtf8("Greška plejera: the stream ended, spajam ponovo")}));
    EXPECT_EQ(player->callsStartingWith("load stream").size(), 2);
    EXPECT_EQ(player->calls.last(), "play");

    playAndSettle("h");
    // The same state on an HLS station causes neither a reload within 20 s nor an error line.
    player->setState(ProcessingState::completed, false);
    clock.advance(20s);
    EXPECT_EQ(player->callsStartingWith("load hls").size(), 1);
    EXPECT_TRUE(console.filter("greška plejera").isEmpty());
}

TEST_F(SupervisionTest, HlsPlayerNotReadyForMoreThan20SecondsIsReloadedOnce) {
    playAndSettle("h");
    clock.advance(250ms);
    player->setState(ProcessingState::buffering, false);
    // The first tick in this state comes after 250 ms and the last after 20250 ms, so exactly 20 s
    // are counted. That is not more than the limit; the next tick is.
    clock.advance(20250ms);  // not ready since the first tick of this state: 20 s exactly
    EXPECT_TRUE(console.filter("nema podataka").isEmpty());
    clock.advance(250ms);
    EXPECT_EQ(console.filter("nema podataka").size(), 1);
    player->setState(ProcessingState::buffering, false);
    clock.advance(1000ms);
    EXPECT_EQ(player->callsStartingWith("load hls").size(), 2);
    player->setState(ProcessingState::buffering, false);
    // These 20 s after the state was set again don't pass the limit, so the message count stays at
    // one.
    clock.advance(20000ms);
    EXPECT_EQ(console.filter("nema podataka").size(), 1);
}

// The 15 s of the first start and the 19 s of the last would pass 20 s together. Each start counts
// from zero, so the two loads are just the two starts.
TEST_F(SupervisionTest, StallTimeOfAnEarlierStartDoesNotCount) {
    playAndSettle("h");
    player->setState(ProcessingState::buffering, false);
    clock.advance(15s);
    playAndSettle("a");
    clock.advance(60s);
    playAndSettle("h");
    player->setState(ProcessingState::buffering, false);
    clock.advance(19s);
    EXPECT_TRUE(console.filter("nema podataka").isEmpty());
    EXPECT_EQ(player->callsStartingWith("load hls").size(), 2);
}

// While an interruption holds the player, neither an error nor 60 s without data may load the
// stream again.
TEST_F(SupervisionTest, HlsPlayerPausedByAnInterruptionIsNeverReloaded) {
    playAndSettle("h");
    session.interruptions().publish({true, InterruptionKind::pause});
    ManualClock::drain();
    player->setState(ProcessingState::buffering, false);
    player->reportError("stalled");
    clock.advance(60s);
    EXPECT_EQ(player->callsStartingWith("load").size(), 1);
    EXPECT_TRUE(console.filter("HLS: greška").isEmpty());
}

}  // namespace
}  // namespace orvanta::testing
