// RadioEngine against the scripted test station, over real sockets and real curl.

#include "engine_integration/live_engine.h"
#include "support/frame_continuity.h"
#include "support/generated_frames.h"
#include "support/media_fixtures.h"
#include "support/test_station.h"

namespace orvanta::testing {
namespace {

// Scripts a local station's routes, runs a real engine against them through the base fixture and
// compares the frames a player receives with those the station sent. A test sets its route first,
// then calls make and start; the ones that listen go on to openPlayer and readPlayer. The
// generated frames in `audio` are both the body of the normal routes and the reference for
// checkContinuity, so a frame that is lost, repeated or damaged shows up. What the engine
// concluded is read from the log lines and stats that the base fixture collects.
constexpr int stationFrames = 3000;  // 78 s: no test gets to the end
constexpr qint64 realTime = 16'000;  // bytes per second of 128 kbit/s
// Gives bytes, cut down to whole frames so that a burst ends on a frame boundary: 2 s at about
// 0.026 s a frame is 76 frames, not 76.5.
constexpr qint64 secondsOfAudio(double seconds) {
    return qint64(seconds / mp3FrameSeconds) * mp3FrameBytes;
}

class StationEngineTest : public LiveEngineTest {
public:
    const QByteArray audio = mp3Frames(stationFrames);
    TestStation station;

    // A burst of 0 leaves only the real-time pace. Each call returns a new Route, so a test can
    // change its own without touching the others.
    Route live(double burstSeconds) const {
        return Route{
            .body = audio, .burstBytes = secondsOfAudio(burstSeconds), .bytesPerSecond = realTime};
    }
};

TEST_F(StationEngineTest, ConnectsWithMetadataAndServesTheBurstFrameByFrame) {
    Route route = live(3);
    route.headers = {{"icy-name", "Test FM"}};
    // A title block comes after every 8000 bytes of audio, half a second at this rate. The engine
    // has to take these out, or the continuity check below would find foreign bytes between the
    // frames.
    route.metaint = 8000;
    route.titles = {{0, "Artist - Song"}};
    station.setRoute("/live", route);
    make(station.url("/live"), 2);
    const QUrl url = start();

    EXPECT_EQ(url.host(), "127.0.0.1");
    EXPECT_TRUE(url.path().endsWith("/stream.mp3")) << url.toString().toStdString();
    EXPECT_LT(startSeconds, 1.0) << "the burst holds the whole target";
    const TestStation::Request& request = station.requests().front();
    EXPECT_EQ(request.header("Icy-MetaData"), QByteArray("1"));
    EXPECT_EQ(request.header("user-agent"), QByteArray("Orvanta/1.0.0"));

    openPlayer(url);
    // The title takes effect where the player begins, not when it arrived.
    ASSERT_TRUE(waitForLine("Pjesma: "));
    EXPECT_EQ(logLines.mid(0, 4),
              (QStringList{"Spojeno na stanicu (server 127.0.0.1)", "Start s rezervom 2.0 s",
                           "Plejer se spojio", "Pjesma: Artist - Song"}));
    EXPECT_EQ(player->status(), 200);
    EXPECT_EQ(player->headers().value("content-type"), QByteArray("audio/mpeg"));
    EXPECT_EQ(player->headers().value("cache-control"), QByteArray("no-cache"));
    readPlayer(secondsOfAudio(2));
    const ContinuityReport report = checkContinuity(heardFrames(), audio);
    EXPECT_TRUE(report.continuous()) << report;
    EXPECT_TRUE(waitForLine("Plejer se spojio", 2s));
    EXPECT_EQ(stats.stationName(), "Test FM");
    EXPECT_EQ(stats.title(), "Artist - Song");
    EXPECT_EQ(stats.codec(), Codec::mp3);
    EXPECT_TRUE(stats.connected());
}

TEST_F(StationEngineTest, WithoutABurstStartsOnceTheTargetHasArrivedInRealTime) {
    station.setRoute("/live", live(0));
    make(station.url("/live"), 2);
    start();
    // Two seconds of audio need about two seconds to arrive at this pace, so an earlier start
    // would mean that the target was not waited for.
    EXPECT_GT(startSeconds, 1.8);
    EXPECT_LT(startSeconds, 3.5);
}

TEST_F(StationEngineTest, AStationThatClosesIsRejoinedWithoutLossAndTheListenerHearsNoSeam) {
    // The first connection closes after 2 s; the next one bursts from the start of the audio
    // again, which covers everything the first delivered.
    Route closing = live(4);
    closing.closeAfter = 2s;
    station.setRoute("/live", closing);
    // Runs on each request and sets the route for the connections that follow; doing it again at
    // the reconnect changes nothing. The first connection delivers at most about 4 + 2 = 6 s, so
    // the 8 s burst reaches past its end.
    QObject::connect(&station, &TestStation::requestReceived, &station,
                     [this] { station.setRoute("/live", live(8)); });
    make(station.url("/live"), 2);
    const QUrl url = start();
    openPlayer(url, /*playInRealTime=*/true);

    ASSERT_TRUE(waitForLine("Spojeno bez gubitka"));
    EXPECT_TRUE(logLines.contains("Stanica je zatvorila vezu"));
    EXPECT_TRUE(logLines.contains("Ponovo spojeno (pokušaj 1, server 127.0.0.1)"));
    readPlayer(secondsOfAudio(6));
    const ContinuityReport report = checkContinuity(heardFrames(), audio);
    EXPECT_TRUE(report.continuous()) << report;
    // The sum is the source frame just after the last one heard. The first connection ends at
    // about 6 s, so anything beyond 6.5 s must have come from the second.
    EXPECT_GT(report.firstSourceFrame + report.frames, secondsOfAudio(6.5) / mp3FrameBytes)
        << "what is heard goes on past the join";
    EXPECT_EQ(stats.losslessJoins(), 1);
    EXPECT_EQ(stats.reconnects(), 1);
}

TEST_F(StationEngineTest, ARequestForAnyOtherPathIsRefusedWhileThePlayerListensOn) {
    station.setRoute("/live", live(3));
    make(station.url("/live"), 2);
    const QUrl url = start();
    openPlayer(url, /*playInRealTime=*/true);
    readPlayer(secondsOfAudio(1));

    CurlHttpClient intruder;
    // The real path also ends in /stream.mp3 but has more in front of it; the bare file name must
    // not be enough.
    for (const char* path : {"/anything", "/stream.mp3"}) {
        QUrl other = url;
        other.setPath(path);
        EXPECT_EQ(runTask(intruder.get(HttpRequest{other}), 5s)->status(), 404) << path;
    }
    // Counts from the opening of the stream, so this reads 5 s more, past the 3 s burst.
    readPlayer(secondsOfAudio(6));
    const ContinuityReport report = checkContinuity(heardFrames(), audio);
    EXPECT_TRUE(report.continuous()) << report;
    EXPECT_GE(heard.size(), secondsOfAudio(6)) << "the player's connection went on";
    EXPECT_EQ(logLines.filter("Plejer se spojio").size(), 1);
}

TEST_F(StationEngineTest, ShoutcastStatusLinesAndRedirectsAreAccepted) {
    Route shoutcast = live(3);
    shoutcast.statusLine = "ICY 200 OK";
    station.setRoute("/shoutcast", shoutcast);
    station.setRoute("/old", Route::redirect("/moved"));
    // The first redirect gives only a path, this one a full URL; both forms have to be followed.
    station.setRoute("/moved", Route::redirect(station.url("/shoutcast").toEncoded()));
    make(station.url("/old"), 2);
    start();
    EXPECT_EQ(logLines.first(), "Spojeno na stanicu (server 127.0.0.1)");
    EXPECT_EQ(station.requestCount("/shoutcast"), 1);
}

struct BrokenStation {
    // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    Route route;
    QString line;  // the start of the line logged for the failed attempt
};

class BrokenStationTest : public StationEngineTest,
                          public ::testing::WithParamInterface<BrokenStation> {};

TEST_P(BrokenStationTest, IsLoggedAndTriedAgain) {
    station.setRoute("/live", GetParam().route);
    make(station.url("/live"), 2);
    // The task is kept instead of awaited, because these stations never deliver a playable stream
    // and it would not finish.
    auto starting = engine->start();
    // The slowest case logs its line only after 5 s without data, so the limit has to stay above
    // that.
    ASSERT_TRUE(waitForLine(GetParam().line, 8s)) << logLines.join(" | ").toStdString();
    EXPECT_TRUE(waitUntil([&] { return station.requestCount("/live") == 2; }, 3s))
        << "tried again after a wait of 1 s";
    EXPECT_FALSE(stats.started());
}

INSTANTIATE_TEST_SUITE_P(
    Stations, BrokenStationTest,
    ::testing::Values(
        BrokenStation{
            "notFound",
            Route{.statusLine = "HTTP/1.1 404 Not Found", .headers = {{"Content-Length", "0"}}},
            "Greška veze: HTTP 404"},
        BrokenStation{"garbage", Route{.raw = QByteArray(300, '\x07')}, "Greška veze: "},
        BrokenStation{"blackHole", Route{.blackHole = true}, "Nema podataka 5 s, ponovno spajanje"},
        BrokenStation{"oggVorbis", Route{.body = fixtureBytes("vorbis_44100.ogg"), .loop = true},
                      "Stanica ne šalje MP3 ni AAC"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::testing
