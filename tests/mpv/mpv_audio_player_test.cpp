// The real libmpv player with the null output against a local HTTP server.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/errors.h"
#include "player/mpv_audio_player.h"
#include "support/run_task.h"
#include "support/test_station.h"
#include "support/tools.h"
#include "support/wait_until.h"

using namespace orvanta;
using namespace std::chrono_literals;
using orvanta::testing::Route;
using orvanta::testing::runTask;
using orvanta::testing::runTool;
using orvanta::testing::TestStation;
using orvanta::testing::waitUntil;

namespace {

// Runs ffmpeg on a generated tone; throws, failing the test, when ffmpeg fails.
void ffmpeg(const QStringList& args) {
    // The caller's arguments come after the input, so ffmpeg applies them to the output. The -y
    // option lets an existing file be overwritten without a prompt.
    runTool("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=22050"} +
                          args);
}

// The duration is part of the file name, so tones of different lengths can share one directory:
// 2.5 gives tone-2.5.mp3 and 0.8 gives tone-0.8.mp3.
QByteArray mp3Tone(const QTemporaryDir& dir, double seconds) {
    const QString path = dir.filePath(QStringLiteral("tone-%1.mp3").arg(seconds));
    ffmpeg({"-t", QString::number(seconds), "-ac", "1", "-c:a", "libmp3lame", "-b:a", "32k", path});
    QFile file(path);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a QByteArray.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

Route serve(QByteArray body, QByteArray contentType) {
    Route route;
    route.headers = {{"Content-Type", std::move(contentType)}};
    route.body = std::move(body);
    return route;
}

// Reads the request and never answers, like a station that hangs.
Route hanging() {
    Route route;
    route.blackHole = true;
    return route;
}

// Lets the loop deliver whatever mpv still reports.
void runLoopFor(std::chrono::milliseconds time) {
    // The condition never holds, so the wait uses up its whole time while events are processed.
    waitUntil([] { return false; }, time);
}

// Gives each test its own server and player and records what the player publishes in seen and
// errorTexts. The encoded tone is shared by the suite, because producing it runs ffmpeg. Members
// are destroyed in reverse order: the subscriptions go before the containers their callbacks write
// to, and the server outlives the player.
class MpvAudioPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory must exist before the tone is encoded into it. It stays until the suite
        // ends because single tests write further files there.
        dir = new QTemporaryDir;
        tone = new QByteArray(mp3Tone(*dir, 2.5));
    }
    static void TearDownTestSuite() {
        delete tone;
        delete dir;
    }

    void SetUp() override {
        server.setRoute("/tone.mp3", serve(*tone, "audio/mpeg"));
        // Subscribed before the test body runs, so the events of the first load are recorded too.
        events = player.playbackEvents().subscribe(
            [this](const PlaybackEvent& event) { seen.push_back(event); });
        errors = player.errors().subscribe([this](const QString& error) { errorTexts << error; });
    }

    bool seenState(ProcessingState state) const {
        // Searches the whole history, so a passing state such as loading is found even after the
        // player has moved on.
        for (const auto& event : seen)
            if (event.processingState == state)
                return true;
        return false;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QByteArray* tone = nullptr;
    TestStation server;
    MpvAudioPlayer player{AudioOutput::null};
    std::vector<PlaybackEvent> seen;
    QStringList errorTexts;
    Subscription events, errors;
};

TEST_F(MpvAudioPlayerTest, LoadsPlaysChangesSpeedWhilePlayingAndStops) {
    std::vector<bool> playingFlags;
    // Collects each change of the playing flag, to check at the end that there was one start and
    // one stop.
    auto flags = player.playingChanges().subscribe([&](bool on) { playingFlags.push_back(on); });

    runTask(player.load(server.url("/tone.mp3"), MediaKind::stream));
    EXPECT_EQ(player.processingState(), ProcessingState::ready);
    EXPECT_FALSE(player.playing()) << "loading must not start playback";
    EXPECT_TRUE(seenState(ProcessingState::loading));

    runTask(player.play());
    EXPECT_TRUE(player.playing());
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 400ms; }));
    EXPECT_GE(player.bufferedPosition(), player.position());

    runTask(player.setSpeed(0.98));
    EXPECT_DOUBLE_EQ(player.speed(), 0.98);
    // Progress is measured from the position after the speed change, so playback from before it
    // cannot satisfy the wait.
    const auto before = player.position();
    ASSERT_TRUE(waitUntil([&] { return player.position() >= before + 300ms; }))
        << "playback must go on at the new speed";
    EXPECT_EQ(player.processingState(), ProcessingState::ready);

    runTask(player.stop());
    EXPECT_EQ(player.processingState(), ProcessingState::idle);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.position(), 0ms);
    // The flag changes may arrive after stop() has finished, so the test waits for the second one
    // before comparing the whole list. Loading and the speed change must add no entry of their
    // own.
    ASSERT_TRUE(waitUntil([&] { return playingFlags.size() >= 2; }));
    EXPECT_EQ(playingFlags, (std::vector<bool>{true, false}));
    EXPECT_TRUE(errorTexts.isEmpty()) << errorTexts.join("; ").toStdString();
}

// mpv starts at the first load; what was set before it reaches mpv then, and play() given
// before the load starts playback once the stream is loaded.
TEST_F(MpvAudioPlayerTest, SpeedVolumeAndPlayGivenBeforeTheFirstLoadHold) {
    runTask(player.setSpeed(0.98));
    player.setVolume(0.5);
    runTask(player.play());
    runTask(player.load(server.url("/tone.mp3"), MediaKind::stream));
    // Gives mpv time to report its own speed, so the next check does not merely see the value that
    // was set.
    runLoopFor(200ms);
    EXPECT_DOUBLE_EQ(player.speed(), 0.98) << "mpv reports the speed it plays at";
    EXPECT_TRUE(player.playing());
    EXPECT_TRUE(waitUntil([&] { return player.position() >= 300ms; }));
}

TEST_F(MpvAudioPlayerTest, EndOfTheStreamCompletes) {
    // A tone of 0.8 seconds reaches its end quickly, which keeps the wait for completion short.
    server.setRoute("/short.mp3", serve(mp3Tone(*dir, 0.8), "audio/mpeg"));
    runTask(player.load(server.url("/short.mp3"), MediaKind::stream));
    runTask(player.play());
    ASSERT_TRUE(waitUntil([&] { return player.processingState() == ProcessingState::completed; }));
    // The state property and the published event are checked separately, as the event may be
    // delivered later than the property changes.
    ASSERT_TRUE(waitUntil([&] { return seenState(ProcessingState::completed); }));
    EXPECT_TRUE(errorTexts.isEmpty());
}

TEST_F(MpvAudioPlayerTest, AMissingStreamFailsTheLoadWithMpvsErrorText) {
    try {
        runTask(player.load(server.url("/missing.mp3"), MediaKind::stream));
        // FAIL() returns from the test instead of throwing, so the handler below cannot swallow
        // it.
        FAIL() << "a 404 must fail the load";
    } catch (const PlayerError& error) {
        EXPECT_TRUE(QString(error.what()).contains("404")) << error.what();
    }
    EXPECT_EQ(player.processingState(), ProcessingState::idle);
    // Waiting for the idle event first gives the checks below a full history; without it they
    // could pass merely because nothing had been delivered yet.
    ASSERT_TRUE(waitUntil([&] { return seenState(ProcessingState::idle); }));
    EXPECT_TRUE(errorTexts.isEmpty()) << "a failed load is reported by the load alone";
    for (const auto& event : seen)
        EXPECT_FALSE(event.error.has_value());

    // The player is usable again afterwards.
    runTask(player.load(server.url("/tone.mp3"), MediaKind::stream));
    EXPECT_EQ(player.processingState(), ProcessingState::ready);
}

TEST_F(MpvAudioPlayerTest, RefusesEveryUrlButHttpAndHttpsWithoutReachingMpv) {
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/tone.mp3",
                             "av://lavfi:sine",    "memory://abc",
                             "/etc/passwd",        "http:///no-host"};
    for (const char* text : refused) {
        EXPECT_THROW(runTask(player.load(QUrl(text), MediaKind::stream)), PlayerError) << text;
        EXPECT_THROW(runTask(player.load(QUrl(text), MediaKind::hls)), PlayerError) << text;
    }
    EXPECT_EQ(player.processingState(), ProcessingState::idle);
    // Leaves time for a late event to arrive; otherwise the empty list would prove little.
    runLoopFor(100ms);
    EXPECT_TRUE(seen.empty()) << "a refused URL must not even start a load";
    EXPECT_TRUE(errorTexts.isEmpty());
}

TEST_F(MpvAudioPlayerTest, APlaylistIsNeverFollowedToFurtherUrls) {
    // Only the demuxer forced for each load keeps mpv's own parsers out: a playlist served as a
    // plain stream would be expanded into its entries, an edit list would play the streams it
    // names as parts of the entry itself, and an HLS playlist could name local files as its
    // segments.
    const QString local = dir->filePath("segment.ts");
    // The segment is a real, playable file, so the HLS load cannot fail merely because its target
    // is absent.
    ffmpeg({"-t", "2", "-ac", "1", "-c:a", "aac", "-f", "mpegts", local});
    const QByteArray entry = server.url("/entry.mp3").toEncoded();
    // The entry is playable as well. If a playlist were followed, the request would succeed and be
    // counted.
    server.setRoute("/entry.mp3", serve(*tone, "audio/mpeg"));
    server.setRoute("/list.m3u", serve("#EXTM3U\n" + entry + "\n", "audio/x-mpegurl"));
    server.setRoute("/list.edl", serve("# mpv EDL v0\n" + entry + "\n", "text/plain"));
    server.setRoute("/local.m3u8", serve("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nfile://" +
                                             local.toUtf8() + "\n#EXT-X-ENDLIST\n",
                                         "application/vnd.apple.mpegurl"));
    const std::pair<const char*, MediaKind> cases[] = {{"/list.m3u", MediaKind::stream},
                                                       {"/list.edl", MediaKind::stream},
                                                       {"/local.m3u8", MediaKind::hls}};
    for (const auto& [path, kind] : cases) {
        EXPECT_THROW(runTask(player.load(server.url(path), kind)), PlayerError) << path;
        EXPECT_EQ(player.processingState(), ProcessingState::idle) << path;
    }
    // An entry might be requested only after the load has failed, so the count is read after a
    // pause.
    runLoopFor(300ms);
    EXPECT_EQ(server.requestCount("/entry.mp3"), 0) << "no entry may be opened";
}

TEST_F(MpvAudioPlayerTest, StopDuringALoadFailsItAsStopped) {
    server.setRoute("/hanging.mp3", hanging());
    // The task is kept rather than run to its end, because the load has to be still pending when
    // stop() is called.
    auto load = player.load(server.url("/hanging.mp3"), MediaKind::stream);
    // The counted request proves that the load has reached the server, so stop() interrupts a real
    // transfer and not one that is yet to begin.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("/hanging.mp3") == 1; }));
    runTask(player.stop());
    // The task is moved because it cannot be copied. The interrupted load must end with an
    // exception rather than stay suspended.
    EXPECT_THROW(runTask(std::move(load)), StoppedError);
    EXPECT_EQ(player.processingState(), ProcessingState::idle);
}

TEST_F(MpvAudioPlayerTest, DestroyingThePlayerDuringALoadFailsItAsStopped) {
    server.setRoute("/hanging.mp3", hanging());
    // A separate player is used, since the fixture's own cannot be destroyed in the middle of a
    // test.
    auto doomed = std::make_unique<MpvAudioPlayer>(AudioOutput::null);
    auto load = doomed->load(server.url("/hanging.mp3"), MediaKind::stream);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("/hanging.mp3") == 1; }));
    // The load task outlives its player here and must still finish when it is awaited below.
    doomed.reset();
    EXPECT_THROW(runTask(std::move(load)), StoppedError);
}

TEST_F(MpvAudioPlayerTest, PlaysAnHlsPlaylist) {
    QTemporaryDir hls;
    // Segments last about one second, and a list size of 0 keeps all of them in the playlist
    // instead of only the latest.
    ffmpeg({"-t", "4", "-ac", "1", "-c:a", "aac", "-b:a", "32k", "-f", "hls", "-hls_time", "1",
            "-hls_list_size", "0", hls.filePath("index.m3u8")});
    // The playlist and its segments are served under the same /live/ prefix, so the relative
    // segment names in the playlist resolve to routes on this server.
    for (const auto& name : QDir(hls.path()).entryList(QDir::Files)) {
        QFile file(hls.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        server.setRoute(
            "/live/" + name.toUtf8(),
            serve(file.readAll(),
                  name.endsWith(".m3u8") ? "application/vnd.apple.mpegurl" : "video/mp2t"));
    }
    runTask(player.load(server.url("/live/index.m3u8"), MediaKind::hls));
    runTask(player.play());
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 300ms; }));
    EXPECT_EQ(player.processingState(), ProcessingState::ready);
    EXPECT_TRUE(errorTexts.isEmpty()) << errorTexts.join("; ").toStdString();
}

}  // namespace
