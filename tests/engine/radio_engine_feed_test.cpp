// The player side of RadioEngine: readiness, trimming, the cap, serving at the player's pace,
// player requests, silence, dropExcess and statistics, on fakes and a manual clock.

#include <QRegularExpression>

#include "engine/engine_fixture.h"
#include "support/frame_continuity.h"

namespace orvanta::testing {
namespace {

// Whether `bytes` are whole station frames in order, none repeated or missing.
::testing::AssertionResult continuous(const QByteArray& bytes) {
    // Static, so the reference frames are built once. At about 0.026 s a frame, 4000 of them last
    // some 104 s, well beyond the 32 s that the longest test using this check brings in.
    static const QByteArray station = mp3Frames(4000);
    const ContinuityReport report = checkContinuity(bytes, station);
    if (report.continuous())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

struct ReadinessCase {
    const char* name;
    double target;
    // Zero sends no burst, so the reserve then grows at the pace of the stream alone.
    double burstSeconds;
    double startsAfter;  // seconds after the connection
    // Seconds expected at the moment playback may start, after any trimming.
    double reserve;
};

class EngineReadinessTest : public EngineTest,
                            public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(EngineReadinessTest, StartsWhenTheRuleIsMetAndTrimsToTheFloor) {
    const ReadinessCase& c = GetParam();
    http.script(stationUrl, FakeAnswer::open());
    make(c.target);
    const TimePoint connected = clock->now();
    start();
    if (c.burstSeconds > 0)
        burst(http.last(), c.burstSeconds);
    // The url is the engine's sign that a player may connect. The bound of 100 steps, or 10 s of
    // audio, makes a start that does not come fail at the assertion below instead of looping on.
    for (int step = 0; step < 100 && !url; ++step)
        stream(http.last(), 0.1);
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->path().endsWith("/stream.mp3")) << url->toString().toStdString();
    // The start is noticed at the end of a 0.1 s step, so it may be measured up to one step late;
    // 0.11 leaves room for that.
    EXPECT_NEAR(std::chrono::duration<double>(clock->now() - connected).count(), c.startsAfter,
                0.11);
    ASSERT_TRUE(startReserve());
    EXPECT_NEAR(*startReserve(), c.reserve, 0.1);
    EXPECT_NEAR(engine->reserve(), c.reserve, 0.1);
}

// A 12 s burst and 1.5 s of stream give 13.5 s, enough to start although the target of 30 is not
// reached. Without a burst the same target starts at 5 s. A 25 s burst is cut to its target of 10,
// while a target of 0 still keeps 2 s, the floor.
INSTANTIATE_TEST_SUITE_P(Readiness, EngineReadinessTest,
                         ::testing::Values(ReadinessCase{"burstBelowTarget", 30, 12, 1.5, 13.5},
                                           ReadinessCase{"noBurst", 30, 0, 5.0, 5.0},
                                           ReadinessCase{"smallTarget", 3, 0, 3.0, 3.0},
                                           ReadinessCase{"burstOverTarget", 10, 25, 0.1, 10.0},
                                           ReadinessCase{"targetBelowTheFloor", 0, 12, 0.1, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started with a 10 s reserve from a 12 s burst.
class EngineServingTest : public EngineTest {
protected:
    // The tests begin with the url known and 2 s of the burst already trimmed away. The assertion
    // is fatal here because without a start there is nothing to serve.
    void SetUp() override {
        http.script(stationUrl, FakeAnswer::open());
        make(10);
        start();
        burst(http.last(), 12);
        clock->advance(100ms);
        ASSERT_TRUE(url);
    }
};

TEST_F(EngineServingTest, ServesAtMostFourSecondsAheadOfThePlayerAndKeepsTheRestQueued) {
    auto player = server->request();
    EXPECT_TRUE(player->written.isEmpty()) << "nothing is written in the request handler";
    EXPECT_EQ(player->contentType, "audio/mpeg");
    clock->advance(100ms);
    // The division counts whole frames, which are then turned into seconds, so a result may be off
    // by one frame's length.
    const double served = player->written.size() / mp3FrameBytes * mp3FrameSeconds;
    EXPECT_NEAR(served, 4.0, mp3FrameSeconds);
    // Audio written to the player but not yet played still belongs to the reserve: 4 s are out and
    // 6 s queued, which makes 10.
    EXPECT_NEAR(engine->reserve(), 10.0, 0.1);

    stream(http.last(), 20, /*playing=*/true);
    const double servedLater = player->written.size() / mp3FrameBytes * mp3FrameSeconds;
    EXPECT_NEAR(servedLater - playerPosition, 4.0, 0.1);
    EXPECT_NEAR(engine->reserve(), 10.0, 0.15) << "live audio replaces what was played";
    EXPECT_TRUE(continuous(player->written));
    EXPECT_EQ(player->writes, player->written.size() / mp3FrameBytes) << "one write per frame";
}

TEST_F(EngineServingTest, ANewRequestReplacesTheOldOneAndOnlyARangeFromZeroRestarts) {
    auto firstPlayer = server->request();
    clock->advance(100ms);
    // Of the 4 s written, 3 are now played and 1 is still ahead of the player, so a continuation
    // is owed 3 s.
    play(3.0);
    const double reserveBefore = engine->reserve();

    auto resumed = server->request("bytes=1000-");
    EXPECT_TRUE(firstPlayer->closedByServer);
    // Noted before the clock moves, to show that the replaced response gets nothing more once it
    // is closed.
    const qsizetype firstWritten = firstPlayer->written.size();
    clock->advance(100ms);
    EXPECT_EQ(firstPlayer->written.size(), firstWritten);
    EXPECT_NEAR(engine->reserve(), reserveBefore, 1e-9) << "a continuation keeps the counters";
    EXPECT_NEAR(resumed->written.size() / mp3FrameBytes * mp3FrameSeconds, 3.0, mp3FrameSeconds)
        << "tops the player up to 4 s ahead again";
    EXPECT_TRUE(continuous(firstPlayer->written + resumed->written));

    // About 7 s of reserve are left after the 3 s played, and 4 of them were already written out.
    // Starting from zero loses those 4, so about 3 s remain to be sent.
    auto restarted = server->request("bytes=0-");
    EXPECT_TRUE(resumed->closedByServer);
    EXPECT_NEAR(engine->reserve(), reserveBefore - 4.0, mp3FrameSeconds)
        << "what the previous connection had not played is gone with it";
    clock->advance(100ms);
    EXPECT_NEAR(restarted->written.size() / mp3FrameBytes * mp3FrameSeconds, reserveBefore - 4.0,
                mp3FrameSeconds)
        << "all that is queued, being less than 4 s";
    EXPECT_EQ(logLines.mid(logLines.size() - 3),
              (QStringList{"Plejer se spojio", "Plejer se spojio (bytes=1000-)",
                           "Plejer se spojio (bytes=0-)"}));
}

TEST_F(EngineServingTest, APlayerThatLeavesStopsTheDrainAndTheNextOneResumesWhereItStopped) {
    auto player = server->request();
    clock->advance(100ms);
    player->disconnect();
    // The player left with 4 s in hand and goes on playing 2 of them. The next connection
    // therefore gets 2 s to be 4 s ahead again, following on from the last byte written.
    play(2.0);
    clock->advance(100ms);
    const double reserveBefore = engine->reserve();
    stream(http.last(), 5);
    EXPECT_NEAR(engine->reserve(), reserveBefore + 5, 0.1) << "nothing is served meanwhile";

    auto next = server->request("bytes=5000-");
    clock->advance(100ms);
    EXPECT_NEAR(next->written.size() / mp3FrameBytes * mp3FrameSeconds, 2.0, mp3FrameSeconds);
    EXPECT_TRUE(continuous(player->written + next->written));
}

struct CapCase {
    double target;
    double cap;
};

class EngineCapTest : public EngineTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(EngineCapTest, TheReserveIsCappedAtTheFloorPlus120Seconds) {
    http.script(stationUrl, FakeAnswer::open());
    make(GetParam().target);
    start();
    burst(http.last(), 3);
    clock->advance(100ms);
    ASSERT_TRUE(url);
    // 150 s overfills both caps, 122 and 123 s. The reserve is cut by whole frames, so it ends
    // less than one frame below the cap.
    burst(http.last(), 150);
    EXPECT_LE(engine->reserve(), GetParam().cap);
    EXPECT_GT(engine->reserve(), GetParam().cap - mp3FrameSeconds);
}

// A target of 0 is raised to the 2 s floor before the 120 s are added, giving 122; a target of 3
// is above the floor and gives 123.
INSTANTIATE_TEST_SUITE_P(Cap, EngineCapTest, ::testing::Values(CapCase{0, 122}, CapCase{3, 123}));

class EngineDryTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineDryTest, AnMp3StationThatDropsGetsSilenceInHalfSecondStepsAndAacNone) {
    aac = GetParam();
    http.script(stationUrl, FakeAnswer::open());
    make(3);
    start();
    burst(http.last(), 3.2);
    clock->advance(100ms);
    ASSERT_TRUE(url);
    auto player = server->request();
    // No second answer is scripted, so the retries bring no audio and the player lives on the
    // reserve and on silence.
    http.last()->fail("Connection reset");
    for (int step = 0; step < 60; ++step) {  // 6 s of playing with nothing coming in
        play(0.1);
        clock->advance(100ms);
        if (!aac) {
            EXPECT_GE(engine->reserve(), 0.5);
        }
    }
    clock->advance(100ms);
    if (aac) {
        EXPECT_EQ(stats.back().silenceSeconds(), 0);
        // Without silence the reserve simply runs out during the 6 s of playing.
        EXPECT_LE(engine->reserve(), 0);
        return;
    }
    const double silence = stats.back().silenceSeconds();
    // A step is the smallest number of whole frames that lasts at least 0.5 s: 20 frames, or about
    // 0.52 s.
    const double step = std::ceil(0.5 / mp3FrameSeconds) * mp3FrameSeconds;
    EXPECT_NEAR(silence / step, std::round(silence / step), 1e-6) << "whole steps of 0.5 s or more";
    // Playing takes 6 s, of which 3 come from the reserve, and 1 more is kept ahead, so about 4 s
    // of silence are due.
    EXPECT_NEAR(silence, 6 - 3 + 1, 2 * step) << "about 1 s stays ahead of the player";
    // An MP3 frame starts with a 4-byte header; zeros after it mean that the player's last frame
    // is a silent one.
    const QByteArray last = player->written.right(mp3FrameBytes);
    EXPECT_EQ(last.mid(4), QByteArray(mp3FrameBytes - 4, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Codecs, EngineDryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "aac" : "mp3"; });

TEST_F(EngineTest, EachEngineServesItsPlayerOnAnUnguessablePathOfItsOwn) {
    const QRegularExpression form("^http://127\\.0\\.0\\.1:40123/[0-9a-f]{32}/stream\\.mp3$");
    std::vector<QUrl> urls;
    for (int engines = 0; engines < 2; ++engines) {
        http.script(stationUrl, FakeAnswer::open());
        make(3);
        // Cleared so that the assertion below waits for the second engine's url and does not pass
        // on the first one's.
        url.reset();
        start();
        burst(http.last(), 3.2);
        clock->advance(100ms);
        ASSERT_TRUE(url);
        EXPECT_TRUE(form.match(url->toString()).hasMatch()) << url->toString().toStdString();
        // The path the server was told to serve must be the one handed out, or the player would
        // ask for something else.
        EXPECT_EQ(server->servedPath, url->path().toLatin1());
        urls.push_back(*url);
    }
    EXPECT_NE(urls[0], urls[1]);
}

TEST_F(EngineTest, AnAacStationIsServedAsAac) {
    aac = true;
    http.script(stationUrl, FakeAnswer::open());
    make(3);
    start();
    burst(http.last(), 3.2);
    clock->advance(100ms);
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->path().endsWith("/stream.aac")) << url->toString().toStdString();
    EXPECT_EQ(server->request()->contentType, "audio/aac");
}

TEST_F(EngineTest, DropExcessTrimsToTheTargetAndReportsOnlyMoreThanHalfASecond) {
    http.script(stationUrl, FakeAnswer::open());
    make(30);
    start();
    burst(http.last(), 31);
    clock->advance(100ms);
    ASSERT_TRUE(url);

    // The excess of 0.3 s is trimmed but stays under the half second that is worth a log line. The
    // 10 s that follow are both trimmed and reported, hence a single line below.
    burst(http.last(), 0.3);
    engine->dropExcess();
    EXPECT_NEAR(engine->reserve(), 30, mp3FrameSeconds);
    burst(http.last(), 10);
    engine->dropExcess();
    EXPECT_NEAR(engine->reserve(), 30, mp3FrameSeconds);
    // Lets pending log events arrive before the lines are read.
    ManualClock::drain();
    const QStringList drops = logLines.filter("Preskočeno ");
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0], "Preskočeno 10.0 s da kašnjenje ostane kao prije");
}

TEST_F(EngineTest, StatisticsStartEmptyAndTheStatsLineGoesOnlyToTheDiagnosticOutput) {
    http.script(stationUrl, FakeAnswer::open(200, {{"icy-name", "Radio Test"}}));
    make(30);
    start();
    clock->advance(100ms);
    ASSERT_FALSE(stats.empty());
    EXPECT_EQ(stats.front(),
              EngineStats(EngineStats::Fields{.connected = true, .stationName = "Radio Test"}));
    burst(http.last(), 1.0);
    clock->advance(1900ms);
    http.last()->push({});  // keeps the connection from timing out
    clock->advance(3s);
    const QStringList lines = diagnostics.startingWith("[stats] ");
    EXPECT_EQ(lines, QStringList{"[stats] reserve=1.0 connected=true reconnects=0 lossless=0 "
                                 "gaps=0 silence=0.0 pos=0.0"});
    EXPECT_EQ(diagnostics.lines().first(), "[engine] Spojeno na stanicu (server 127.0.0.2)");
    EXPECT_TRUE(logLines.filter("reserve=").isEmpty());
    // The clock has moved 0.1, 1.9 and 3 s, together 5 s, and a snapshot every 100 ms makes 50.
    // The stats line above came once in that time.
    EXPECT_EQ(stats.size(), 50u);
    EXPECT_EQ(stats.back().codec(), Codec::mp3);
}

TEST_F(EngineTest, BeforeTheFirstConnectionNothingIsKnown) {
    make(30);
    start();
    clock->advance(100ms);
    // The first snapshot comes with the first 100 ms, even though no connection has been made.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats.front(), EngineStats());
}

}  // namespace
}  // namespace orvanta::testing
