/*
 * Checks how an HLS station, which the player loads itself without a source engine, is loaded
 * again after failures, stalls and network changes. `playAndSettle` starts it on a fake player
 * told how many loads to fail; the tests then move a virtual clock to just before and exactly onto
 * each expected retry. Loads are counted from the player's recorded calls, and messages are read
 * from the console lines. As the time is virtual, the pauses can be checked to the millisecond.
 */
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

class DirectStreamTest : public HandlerTest {
protected:
    // Also fails the test if the player was told to load anything but the playlist of "h". Tests
    // that switch stations therefore count the calls themselves.
    int hlsLoads() const {
        const auto loads = player->callsStartingWith("load");
        EXPECT_EQ(loads.filter("load hls https://hls.test/list.m3u8").size(), loads.size())
            << loads.join(", ").toStdString();
        return int(loads.size());
    }
    // Said lines of the HLS source, as the console shows them.
    QStringList said(const QString& part) const { return console.filter("[engine] HLS: " + part); }
};

TEST_F(DirectStreamTest, PlaylistThatNeverLoadsIsRetriedWithGrowingPauses) {
    player->failLoads(100, "HTTP 404");
    playAndSettle("h");
    EXPECT_EQ(hlsLoads(), 1);
    EXPECT_EQ(said("ne mogu učitati (HTTP 404)").size(), 1);
    int loads = 1;
    // The pause doubles from 1 s and is capped at 10 s, so 8 s is followed by 10 s and not 16 s.
    // Seven retries after the first load make eight loads.
    for (const auto wait : {1s, 2s, 4s, 8s, 10s, 10s, 10s}) {
        clock.advance(wait - 1ms);
        EXPECT_EQ(hlsLoads(), loads) << "too early, wait " << wait.count();
        clock.advance(1ms);
        EXPECT_EQ(hlsLoads(), ++loads) << "wait " << wait.count();
    }
    EXPECT_EQ(said("ponovno učitavanje nije uspjelo (HTTP 404)").size(), 7);
    clock.advance(500ms);
    ASSERT_TRUE(handler->stats());
    EXPECT_EQ(handler->stats()->reconnects(), 8);  // the eighth pass is waiting
    EXPECT_TRUE(handler->stats()->direct());
    EXPECT_FALSE(handler->stats()->connected());
    EXPECT_EQ(handler->stats()->reserveSeconds(), 0);
    EXPECT_FALSE(handler->stats()->codec());
}

TEST_F(DirectStreamTest, PlayerErrorDuringARunningLoopStartsNoSecondOne) {
    player->failLoads(1, "timeout");
    playAndSettle("h");
    player->reportError("broken");
    ManualClock::drain();
    EXPECT_TRUE(said("greška plejera").isEmpty());
    clock.advance(1s);
    EXPECT_EQ(hlsLoads(), 2);
    // Long enough for a second loop to show itself by an extra load.
    clock.advance(30s);
    EXPECT_EQ(hlsLoads(), 2);
}

TEST_F(DirectStreamTest, NetworkReturnReleasesTheBackOffWait) {
    // The first load and the retries after 1, 2, 4 and 8 s use up the five failures; the sixth
    // load succeeds.
    player->failLoads(5, "offline");
    playAndSettle("h");
    clock.advance(15s);  // 1 + 2 + 4 + 8: now in the 10 s wait
    EXPECT_EQ(hlsLoads(), 5);
    connectivity.report({"wifi"});
    ManualClock::drain();
    EXPECT_EQ(said("mreža je tu, učitavam odmah").size(), 1);
    // No time has passed since the report, so the 10 s wait was cut short and not merely run out.
    EXPECT_EQ(hlsLoads(), 6);
}

TEST_F(DirectStreamTest, NetworkReturnRestartsAStalledStreamAndIgnoresAPlayingOne) {
    playAndSettle("h");
    clock.advance(250ms);
    EXPECT_EQ(said("svira").size(), 1);
    connectivity.report({"wifi"});
    ManualClock::drain();
    EXPECT_TRUE(said("mreža").isEmpty());

    // The stream stalls without an error, so no retry loop is waiting when the network returns.
    player->setState(ProcessingState::buffering, false);
    clock.advance(250ms);
    connectivity.report({"none"});
    connectivity.report({"ethernet"});
    ManualClock::drain();
    EXPECT_EQ(said("mreža je tu, učitavam odmah").size(), 1);
    // Unlike a return during a back-off wait, this one starts a new loop, and its load comes after
    // a pause of 1 s.
    clock.advance(999ms);
    EXPECT_EQ(hlsLoads(), 1);
    clock.advance(1ms);
    EXPECT_EQ(hlsLoads(), 2);
    clock.advance(250ms);
    EXPECT_EQ(said("ponovo svira").size(), 1);
    clock.advance(500ms);
    EXPECT_TRUE(handler->stats()->connected());
    EXPECT_TRUE(handler->stats()->started());
}

TEST_F(DirectStreamTest, SwitchingStationEndsTheLoopWithoutLoading) {
    player->failLoads(1, "offline");
    playAndSettle("h");
    detach(handler->playStation(station("a")));
    // Passes the old loop's 1 s wait by far: it must end without loading the playlist over the new
    // station.
    clock.advance(30s);
    EXPECT_EQ(player->callsStartingWith("load hls").size(), 1);
    EXPECT_EQ(player->callsStartingWith("load stream").size(), 1);
}

TEST_F(DirectStreamTest, NextHlsStationRetriesItsFailedStartWhileTheOldLoopWaits) {
    // One failure for each station: the first load of "h" and the first of "h2". The third load
    // succeeds.
    player->failLoads(2, "offline");
    playAndSettle("h");  // the first load fails: the loop waits 1 s
    detach(handler->playStation(Station("h2", "Two", "https://two.test/list.m3u8", true)));
    ManualClock::drain();
    clock.advance(1s);
    // The failed start and its retry. The old loop, still waiting when "h2" failed, must neither
    // load its own playlist again nor keep the new station from getting a loop.
    EXPECT_EQ(player->callsStartingWith("load hls https://two.test/").size(), 2);
    clock.advance(250ms);
    EXPECT_EQ(said("svira").size(), 1);
}

}  // namespace
}  // namespace orvanta::testing
