// RadioEngine against a real Icecast 2 server fed in real time by ffmpeg.

#include "engine_integration/live_engine.h"
#include "support/frame_continuity.h"
#include "support/icecast_server.h"

namespace orvanta::testing {
namespace {

qsizetype secondsOfAudio(double seconds) {
    return qsizetype(seconds * kGeneratedMp3BytesPerSecond);
}

TEST_F(LiveEngineTest, IcecastTitlesAndAKilledConnectionJoinedWithoutLoss) {
    SKIP_WITHOUT_ICECAST();
    IcecastServer icecast;  // bursts 30 s to every new listener
    icecast.start();
    icecast.setTitle("Artist - Song");
    make(icecast.url(), 3);
    const QUrl url = start();
    EXPECT_LT(startSeconds, 1.0) << "the burst holds the whole target";
    openPlayer(url, /*playInRealTime=*/true);
    // The title came at the burst's start, which the start trimmed: it holds where the player is.
    ASSERT_TRUE(waitForLine("Pjesma: Artist - Song", 15s)) << logLines.join(" | ").toStdString();
    readPlayer(secondsOfAudio(3.5));

    EXPECT_EQ(icecast.killClients(), 1);
    ASSERT_TRUE(waitForLine("Spojeno bez gubitka", 10s)) << logLines.join(" | ").toStdString();
    EXPECT_TRUE(logLines.contains("Ponovo spojeno (pokušaj 1, server 127.0.0.1)"));
    const qsizetype heardAtJoin = heard.size();
    readPlayer(heardAtJoin + secondsOfAudio(2));

    const ContinuityReport report =
        checkContinuity(heardFrames(), icecast.source().bytes, {.sourceLoops = true});
    EXPECT_TRUE(report.continuous()) << "nothing repeated or lost across the join: " << report;
    EXPECT_EQ(stats.losslessJoins(), 1);
    EXPECT_EQ(stats.gapJoins(), 0);
    EXPECT_EQ(stats.reconnects(), 1);
    EXPECT_EQ(stats.silenceSeconds(), 0);
}

}  // namespace
}  // namespace orvanta::testing
