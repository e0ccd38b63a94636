// The engine's history on fakes and the manual clock: titles that take effect at the frame they
// arrived at, pause and play, back and live across reconnects, the listener's own delay, and the
// history's bound.

#include "engine/engine_fixture.h"
#include "support/frame_continuity.h"

namespace orvanta::testing {
namespace {

::testing::AssertionResult continuous(const QByteArray& bytes) {
    static const QByteArray station = mp3Frames(20'000);
    const ContinuityReport report = checkContinuity(bytes, station);
    if (report.continuous())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

// The frame the player is in at `seconds` into its connection.
int frameAt(double seconds) {
    return static_cast<int>(seconds / mp3FrameSeconds);
}

TEST_F(EngineTest, ATitleTakesEffectWhenThePlayerReachesTheFrameItArrivedAt) {
    // Ten frames per metadata block: "A" arrives before frame 10, "B" before frame 20.
    http.script(stationUrl,
                FakeAnswer::open(200, {{"icy-metaint", QByteArray::number(10 * mp3FrameBytes)}}));
    make(2);
    start();
    // ...and the title is cleared before frame 30.
    const QByteArray titles[] = {"A", "B", "", "", "", "", ""};
    QByteArray body;
    for (int block = 0; block < 7; ++block) {
        body += block == 2 ? icyMetadata(mp3Frames(10, block * 10), "StreamTitle='';")
                           : icyBlock(mp3Frames(10, block * 10), titles[block]);
    }
    http.last()->push(body + mp3Frames(7, 70));  // 2 s: the start keeps all of it
    clock->advance(100ms);
    ASSERT_TRUE(url);
    auto player = server->request();
    clock->advance(100ms);
    EXPECT_FALSE(stats.back().title()) << "the whole burst is ahead of the player";

    struct Step {
        double frames;  // the player's position in frames
        std::optional<QString> title;
    };
    for (const Step& step :
         {Step{9.9, std::nullopt}, Step{10.0, "A"}, Step{19.9, "A"}, Step{20.0, "B"},
          Step{29.9, "B"}, Step{30.0, std::nullopt}, Step{40.0, std::nullopt}}) {
        engine->updatePlayer(
            Millis(static_cast<int>(std::ceil(step.frames * mp3FrameSeconds * 1000))));
        clock->advance(100ms);
        EXPECT_EQ(stats.back().title(), step.title) << "at frame " << step.frames;
    }
    EXPECT_EQ(logLines.filter("Pjesma: "), (QStringList{"Pjesma: A", "Pjesma: B"}));
}

// Target 3 s with 60 s of history; playing at live from a 3.2 s burst.
class EngineHistoryTest : public EngineTest {
protected:
    void SetUp() override { begin(3, 3.2); }

    void begin(double target, double burstSeconds) {
        for (int i = 0; i < 3; ++i)
            http.script(stationUrl, FakeAnswer::open());
        make(target, stationUrl, 60);
        start();
        burst(http.last(), burstSeconds);
        clock->advance(100ms);
        for (int step = 0; !url && step < 30; ++step)
            stream(http.last(), 0.1);
        ASSERT_TRUE(url);
        first = server->request();
    }

    // A fresh player connection, as after every move but pause.
    std::shared_ptr<FakeStreamResponse> reconnectPlayer() {
        playerPosition = 0;
        auto next = server->request();
        clock->advance(100ms);
        return next;
    }

    std::shared_ptr<FakeStreamResponse> first;
};

TEST_F(EngineHistoryTest, PlayGoesOnFromThePausedFrameAcrossAJoinWhilePaused) {
    stream(http.last(), 5, true);
    const int paused = frameAt(playerPosition);
    engine->pause();
    stream(http.last(), 4);
    http.last()->end();
    ManualClock::drain();
    nextFrame -= 40;  // the new connection repeats the last 40 frames
    burst(http.last(), 60 * mp3FrameSeconds);
    stream(http.last(), 2);
    EXPECT_EQ(count("Spojeno bez gubitka (ponovljeno 1.0 s izbačeno)"), 1);
    // Paused for 6 s; the 20 new frames of the join's burst came early, into the reserve.
    const double joinGain = 20 * mp3FrameSeconds;
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 6, 0.15);
    EXPECT_NEAR(engine->reserve(), 3 + joinGain, 0.15);

    engine->resume();
    auto second = reconnectPlayer();
    EXPECT_TRUE(continuous(first->written.left(paused * mp3FrameBytes) + second->written));
    stream(http.last(), 10, true);
    EXPECT_TRUE(continuous(first->written.left(paused * mp3FrameBytes) + second->written))
        << "and on behind live, with the delay kept";
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 6, 0.15);

    engine->toLive();
    auto live = reconnectPlayer();
    EXPECT_NEAR(engine->reserve(), 3 + joinGain, 0.15);
    EXPECT_EQ(stats.back().behindLiveSeconds(), 0);
    EXPECT_TRUE(continuous(live->written));
}

struct BackCase {
    const char* name;
    double played;
    double pausedFor;  // then paused this long
    double beginsAt;   // seconds into the first connection
};

class EngineBackTest : public EngineHistoryTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(EngineBackTest, BackPlaysFromFifteenSecondsEarlierAsFarAsTheHistoryReaches) {
    stream(http.last(), GetParam().played, true);
    if (GetParam().pausedFor > 0) {
        engine->pause();
        stream(http.last(), GetParam().pausedFor);
    }
    engine->back(15);
    auto again = reconnectPlayer();
    // Paused, the listener is at the start of the frame the player was in.
    const double listener =
        GetParam().pausedFor > 0 ? frameAt(GetParam().played) * mp3FrameSeconds : GetParam().played;
    const int frame = frameAt(std::max(0.0, listener - 15));
    EXPECT_EQ(again->written.left(mp3FrameBytes),
              first->written.mid(frame * mp3FrameBytes, mp3FrameBytes));
    EXPECT_TRUE(continuous(again->written));
    EXPECT_NEAR(stats.back().behindLiveSeconds(),
                GetParam().played + GetParam().pausedFor - GetParam().beginsAt, 0.15);
    EXPECT_NEAR(stats.back().historySeconds(), GetParam().beginsAt, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Back, EngineBackTest,
                         ::testing::Values(BackCase{"withinTheHistory", 20, 0, 5},
                                           BackCase{"pastItsStart", 10, 0, 0},
                                           BackCase{"fromWherePaused", 20, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Target 30 s: playback begins early from a 4 s burst, and the reserve is still filling.
class EngineFillingHistoryTest : public EngineHistoryTest {
protected:
    void SetUp() override { begin(30, 4); }
};

TEST_F(EngineFillingHistoryTest, APauseIsTheListenersDelayAndBackToLiveRemovesExactlyThat) {
    stream(http.last(), 5, true);
    const double reserve = engine->reserve();
    ASSERT_LT(reserve, 10) << "filling";
    engine->pause();
    for (const double delay : {4.0, 8.0}) {
        stream(http.last(), 4);
        EXPECT_NEAR(stats.back().behindLiveSeconds(), delay, 0.1) << "paused, the delay grows";
    }
    EXPECT_NEAR(engine->reserve(), reserve, 0.1) << "the pause went not into the reserve";

    engine->resume();
    auto resumed = reconnectPlayer();
    stream(http.last(), 3, true);
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 8, 0.1);

    engine->toLive();
    auto live = reconnectPlayer();
    EXPECT_EQ(stats.back().behindLiveSeconds(), 0);
    // 8 s on from where they were: where the listener would be without the pause.
    EXPECT_NEAR(engine->reserve(), reserve, 0.1) << "as if there had been no pause";
    EXPECT_TRUE(continuous(live->written));
}

TEST_F(EngineHistoryTest, TheDelayIsNeverMoreThanWhatIsAheadOfTheListener) {
    stream(http.last(), 5, true);
    engine->pause();
    clock->advance(4500ms);  // the station sends nothing, less than its no-data time
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 3, 0.1) << "the reserve that was ahead";
    EXPECT_NEAR(engine->reserve(), 0, 0.1);
    stream(http.last(), 2);
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 5, 0.1);
}

TEST_F(EngineHistoryTest, TheEndOfAnInterruptionTrimsTheReserveAndKeepsTheDelay) {
    stream(http.last(), 20, true);
    engine->back(15);
    auto back = reconnectPlayer();
    stream(http.last(), 2, true);
    stream(http.last(), 10);  // the player stands still meanwhile
    ASSERT_NEAR(engine->reserve(), 13, 0.15);
    engine->dropExcess();
    auto after = reconnectPlayer();
    EXPECT_EQ(logLines.filter("Preskočeno ").size(), 1);
    EXPECT_NEAR(engine->reserve(), 3, 0.15);
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 15, 0.15);

    engine->pause();
    stream(http.last(), 10);
    engine->dropExcess();  // the listener's own pause goes on
    clock->advance(100ms);
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 25, 0.15);
    EXPECT_NEAR(engine->reserve(), 3, 0.15);
}

TEST_F(EngineHistoryTest, TheHistoryIsBoundedAndAPauseBeyondTheBufferGoesOnFromTheOldestFrame) {
    stream(http.last(), 70, true);
    EXPECT_NEAR(stats.back().historySeconds(), 60, 0.15);
    EXPECT_LE(stats.back().historySeconds(), 60);

    engine->pause();
    stream(http.last(), 150);
    const QString dropped =
        "Pauza duža od vremenskog pomaka: najstariji zvuk odbačen, nastavak od najstarijeg "
        "sačuvanog";
    EXPECT_EQ(count(dropped), 1);
    const double bound = 3 + 120;  // the floor and never less than 120 s
    const double ahead = engine->reserve() + stats.back().behindLiveSeconds();
    EXPECT_LE(ahead, bound);
    EXPECT_GT(ahead, bound - mp3FrameSeconds);
    // Paused 150 s, but pushed on with the oldest audio: behind by what is kept.
    EXPECT_NEAR(stats.back().behindLiveSeconds(), 120, 0.15);
    EXPECT_NEAR(engine->reserve(), 3, 0.15);

    engine->resume();
    auto resumed = reconnectPlayer();
    const int oldest =
        static_cast<int>(nextFrame) - static_cast<int>(std::lround(ahead / mp3FrameSeconds));
    EXPECT_EQ(resumed->written.left(mp3FrameBytes), mp3Frames(1, oldest));
    EXPECT_NEAR(stats.back().historySeconds(), 0, mp3FrameSeconds);
}

}  // namespace
}  // namespace orvanta::testing
