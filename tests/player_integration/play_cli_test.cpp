/*
 * Runs the real command line program against local servers and judges it from outside: by its log
 * lines, its once-a-second reports, its error output, its exit code and the files it leaves. Each
 * test sets up a route or server, starts CliPlay with the null audio output unless sound itself is
 * the subject, waits for log lines or reports, and then stops the program or lets its duration run
 * out. The servers share the test's event loop, so waiting must go through waitUntil() or
 * CliPlay's own waits; a plain sleep would stop the servers too.
 */
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include "cli_play.h"
#include "support/frame_continuity.h"
#include "support/full_disk.h"
#include "support/generated_audio.h"
#include "support/hls_server.h"
#include "support/icecast_server.h"
#include "support/live_mp3_route.h"
#include "support/qt_printers.h"
#include "support/test_station.h"
#include "support/wait_until.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

// The reserve the engine starts with, from its "Start s rezervom X s" line.
double startReserve(const CliPlay& play) {
    // Split at spaces, "Start s rezervom 10.0 s" has the number in field 3, counted from 0.
    // Without such a line the result is -1, which is near no expected reserve.
    const auto lines = play.logTexts().filter("Start s rezervom ");
    if (lines.isEmpty())
        return -1;
    return lines.first().section(' ', 3, 3).toDouble();
}

// The latest once-a-second report of a source that has started playing; none before.
std::optional<nlohmann::json> startedReport(const CliPlay& play) {
    // Searches from the newest report back. A report's "stats" need not be an object, so that is
    // checked before "started" is read from it.
    const auto reports = play.reports();
    for (auto at = reports.rbegin(); at != reports.rend(); ++at)
        if ((*at)["stats"].is_object() && (*at)["stats"]["started"].get<bool>())
            return *at;
    return std::nullopt;
}

// Reports come once a second: the third of a started source comes after the player has had
// about two seconds of audio.
bool waitUntilPlayedAWhile(const CliPlay& play) {
    return waitUntil(
        [&] {
            const auto reports = play.reports();
            return std::count_if(reports.begin(), reports.end(), [](const nlohmann::json& report) {
                       return report["stats"].is_object() && report["stats"]["started"].get<bool>();
                   }) >= 3;
        },
        15s);
}

// The reserve target is 10 s in each case; the fields give what the station sends and what must
// follow from it.
struct ReserveCase {
    const char* name;
    int burstSeconds;  // sent at once when the player's engine connects
    double predicted;  // the whole target when the burst holds it, else 5 s after 1.5 s
    double speed;      // slower while the reserve is more than 1 s below the target
};

class PlayReserveTest : public ::testing::TestWithParam<ReserveCase> {};

// The log shows the reserve the player started with; the speed has to come from a later report,
// once the player has been running for a while.
TEST_P(PlayReserveTest, StartsWithThePredictedReserve) {
    TestStation station;
    station.setRoute("/live", liveMp3Route(GetParam().burstSeconds));

    CliPlay play({station.url("/live").toString(), "--reserve", "10", "--audio", "null",
                  "--duration", "30"});
    ASSERT_TRUE(play.waitForLog("Plejer se spojio", 10000))
        << play.logTexts().join("\n").toStdString();
    EXPECT_NEAR(startReserve(play), GetParam().predicted, 0.15);
    EXPECT_TRUE(
        play.logTexts().contains("--- " + station.url("/live").toString() + ", rezerva 10 s"));
    ASSERT_TRUE(waitUntilPlayedAWhile(play));
    // Stopping before the 30 s are over checks the way out by signal: exit code 0 and the closing
    // log line.
    play.terminate();
    ASSERT_TRUE(play.waitForExit(10000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();
    EXPECT_EQ(play.logTexts().last(), "Zaustavljeno");
    // Has a value here, since waitUntilPlayedAWhile() has already seen three such reports.
    const auto report = *startedReport(play);
    EXPECT_TRUE(report["playing"].get<bool>());
    EXPECT_EQ(report["speed"].get<double>(), GetParam().speed);
    EXPECT_EQ(report["stats"]["codec"], "mp3");
    EXPECT_EQ(report["stats"]["stationName"], "Test FM");
}

// A burst of 20 s holds the 10 s target, so the start is at 10.0 s and normal speed. Without a
// burst the start is at 5.0 s, which is 5 s below the target, so the speed is 0.98.
INSTANTIATE_TEST_SUITE_P(Bursts, PlayReserveTest,
                         ::testing::Values(ReserveCase{"BurstHoldsTheTarget", 20, 10.0, 1.0},
                                           ReserveCase{"RealTimeOnly", 0, 5.0, 0.98}),
                         [](const auto& info) { return std::string(info.param.name); });

// The route takes the request and sends nothing. That is no reason to give up: no failure is
// logged, and the run ends by its duration with exit code 1, as nothing was heard.
TEST(PlayQuietStationTest, KeepsTryingUntilTheDurationEndsThenStopsCleanly) {
    TestStation station;
    Route silent;
    silent.blackHole = true;
    station.setRoute("/live", silent);
    CliPlay play({station.url("/live").toString(), "--audio", "null", "--duration", "4"});
    ASSERT_TRUE(play.waitForExit(15000));
    EXPECT_EQ(play.exitCode(), 1);
    EXPECT_EQ(play.errors(), "orvanta-cli: nothing was played\n");
    EXPECT_EQ(play.logTexts().last(), "Zaustavljeno");
    EXPECT_TRUE(play.logTexts().filter("Ne mogu pustiti").isEmpty());
    EXPECT_GE(station.requestCount("/live"), 1);
    ASSERT_FALSE(play.reports().empty());
    // "playing" is true even though no sound has come: it tells that the station is meant to play.
    EXPECT_TRUE(play.reports().front()["playing"].get<bool>());
}

// A machine without sound: no sound server to reach (and none started on demand), ALSA with no
// device at all, whatever the machine running the test has.
class SoundlessMachine {
public:
    // An empty ALSA configuration defines no device, and the sound server's address names a socket
    // in the fresh folder where none exists. The runtime folder is replaced too, because sound
    // servers keep their sockets there by default.
    SoundlessMachine() {
        QFile(_folder.filePath("alsa.conf")).open(QIODevice::WriteOnly);
        environment.insert("PULSE_SERVER", "unix:" + _folder.filePath("pulse"));
        environment.insert("XDG_RUNTIME_DIR", _folder.path());
        environment.insert("ALSA_CONFIG_PATH", _folder.filePath("alsa.conf"));
        environment.insert("JACK_NO_START_SERVER", "1");
        // A driver named in the tester's own environment could otherwise pick an output.
        environment.remove("SDL_AUDIODRIVER");
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    // Must outlive the program, which looks up these paths while it runs; so the test creates the
    // machine before the CliPlay.
    QTemporaryDir _folder;
};

// The console has no one to plug a device in: it says so once and ends.
TEST(PlayWithoutSoundTest, SaysThereIsNoSoundOutputOnceAndEndsWithExitCode1) {
    TestStation station;
    station.setRoute("/live", liveMp3Route(10));
    const SoundlessMachine machine;
    QElapsedTimer took;
    took.start();
    // Unlike the other tests this one asks for a real output. The duration of 60 s is far beyond
    // the 10 s limit, so an exit in time can only come from the missing output.
    CliPlay play({station.url("/live").toString(), "--audio", "auto", "--duration", "60"}, {},
                 {"play"}, ORVANTA_CLI_PATH, machine.environment);
    ASSERT_TRUE(play.waitForExit(10000)) << play.logTexts().join("\n").toStdString();
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_EQ(play.exitCode(), 1);
    // After the sound libraries' own complaints.
    EXPECT_EQ(QString::fromUtf8(play.errors()).trimmed().split('\n').last(),
              "orvanta-cli: no sound output (--audio null plays without one)");
    const QStringList said = play.logTexts().filter("zvučnog izlaza");
    // Said once, and not as a player error as well, so the user gets one reason for the exit.
    ASSERT_EQ(said.size(), 1) << play.logTexts().join("\n").toStdString();
    EXPECT_TRUE(said[0].startsWith("Nema zvučnog izlaza: audio output initialization failed"))
        << said[0].toStdString();
    EXPECT_TRUE(play.logTexts().filter("Greška plejera").isEmpty());
    EXPECT_EQ(play.logTexts().last(), "Zaustavljeno");
}

// `last` is put into the JSON as it stands, so an id brings its own quotes and null has none.
struct UnnamedCase {
    const char* name;
    const char* last;      // the list's "last", or "null"
    const char* expected;  // the name of the station that must be started
};

class PlayUnnamedTest : public ::testing::TestWithParam<UnnamedCase> {};

// The command names no station, so the program has to choose from its list. Both routes stay
// silent because only the choice matters, and the start line in the log shows it.
TEST_P(PlayUnnamedTest, StartsTheLastStationElseTheFirst) {
    TestStation station;
    Route silent;
    silent.blackHole = true;
    station.setRoute("/one", silent);
    station.setRoute("/two", silent);
    // One arg() call fills the three places in a single pass, so a percent sign in one value can't
    // be taken for the place of another.
    const QString list =
        QString(R"({"stations": [)"
                R"({"id": "one", "name": "One", "url": "%1"},)"
                R"({"id": "two", "name": "Two", "url": "%2"}],)"
                R"("last": %3})")
            .arg(station.url("/one").toString(), station.url("/two").toString(), GetParam().last);
    CliPlay play({"--audio", "null", "--duration", "2"}, list.toUtf8());
    ASSERT_TRUE(play.waitForExit(15000));
    EXPECT_EQ(play.exitCode(), 1) << "the routes send nothing";
    // The 30 s is the reserve used when the command gives none.
    EXPECT_TRUE(play.logTexts().contains(QString("--- %1, rezerva 30 s").arg(GetParam().expected)))
        << play.logTexts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lists, PlayUnnamedTest,
                         ::testing::Values(UnnamedCase{"NoLast", "null", "One"},
                                           UnnamedCase{"LastIsSecond", R"("two")", "Two"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the address leads: to good audio, to a web page sent as audio, to a path without a route,
// or to a port where nothing listens.
enum class Source { live, htmlAsAudio, notFound, deadPort };

// A run's source and conditions, with the exit code and the error line they must lead to.
struct OutcomeCase {
    const char* name;
    Source source;
    QStringList extraArguments;
    bool diskFull;
    int exitCode;
    const char* error;  // a line on standard error; empty: none at all
};

class PlayOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// Listening without a port number lets the system pick a free one. The server is gone when the
// function returns, so a connection to that port is refused.
QString closedPortUrl() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QString("http://127.0.0.1:%1/live").arg(server.serverPort());
}

TEST_P(PlayOutcomeTest, ExitsWithWhatTheRunAchieved) {
    const OutcomeCase& outcome = GetParam();
    TestStation station;
    station.setRoute("/live", liveMp3Route(20));
    Route page;
    // The header claims MP3 and the page repeats at the speed of real audio, so neither the type
    // nor a lack of data gives it away. Only the content can.
    page.headers = {{"content-type", "audio/mpeg"}};
    page.body = "<!DOCTYPE html>\n<html><body><p>Listen live!</p></body></html>\n";
    page.loop = true;
    page.bytesPerSecond = kGeneratedMp3BytesPerSecond;
    station.setRoute("/page", page);
    const QString url = outcome.source == Source::live          ? station.url("/live").toString()
                        : outcome.source == Source::htmlAsAudio ? station.url("/page").toString()
                        : outcome.source == Source::notFound    ? station.url("/gone").toString()
                                                                : closedPortUrl();
    // The program starts with the test's file-size limit of 0, so its saves fail as on a full
    // disk; the test's own writes are done by then.
    std::optional<FullDisk> fullDisk;
    if (outcome.diskFull)
        fullDisk.emplace();
    CliPlay play(QStringList{url, "--reserve", "10", "--audio", "null", "--duration", "4"} +
                 outcome.extraArguments);
    // The constructor has waited for the program to start, so the program already has the limit
    // and the test can lift its own.
    fullDisk.reset();
    ASSERT_TRUE(play.waitForExit(20000));
    EXPECT_EQ(play.exitCode(), outcome.exitCode);
    const QString errors = QString::fromUtf8(play.errors());
    // An empty text asks for a silent error output. Otherwise one whole line must match, and other
    // lines may stand beside it.
    if (*outcome.error)
        EXPECT_TRUE(errors.split('\n').contains(QString("orvanta-cli: ") + outcome.error))
            << errors.toStdString();
    else
        EXPECT_EQ(errors, "");
    EXPECT_EQ(play.logTexts().last(), "Zaustavljeno");
}

// Exit code 0 takes more than sound: the last two cases play the good station and still end with
// 1, because a file could not be written. /dev/full can be opened, but each write to it fails as
// on a full disk.
INSTANTIATE_TEST_SUITE_P(
    Runs, PlayOutcomeTest,
    ::testing::Values(
        OutcomeCase{"GoodStation", Source::live, {}, false, 0, ""},
        OutcomeCase{"DeadPort", Source::deadPort, {}, false, 1, "nothing was played"},
        OutcomeCase{"NotFound", Source::notFound, {}, false, 1, "nothing was played"},
        OutcomeCase{"HtmlAsAudio", Source::htmlAsAudio, {}, false, 1, "nothing was played"},
        OutcomeCase{"RecordingCannotBeWritten",
                    Source::live,
                    {"--record", "/dev/full"},
                    false,
                    1,
                    "cannot write /dev/full: No space left on device"},
        OutcomeCase{"DiskFull", Source::live, {}, true, 1, "stations.json could not be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

// 2,200,000 s are about 25.5 days, or 2,200,000,000 ms, which is more than the 2,147,483,647 a
// signed 32-bit number holds. A duration that overflowed could end the run at once; instead it
// must play until the signal.
TEST(PlayLongDurationTest, TwentyFiveDaysIsAcceptedAndASignalStillStopsCleanly) {
    TestStation station;
    station.setRoute("/live", liveMp3Route(20));
    CliPlay play({station.url("/live").toString(), "--reserve", "10", "--audio", "null",
                  "--duration", "2200000"});
    ASSERT_TRUE(waitUntilPlayedAWhile(play)) << play.logTexts().join("\n").toStdString();
    play.terminate();
    ASSERT_TRUE(play.waitForExit(10000));
    EXPECT_EQ(play.exitCode(), 0);
    EXPECT_EQ(play.errors(), "");
}

// Puts control characters into the texts that come from outside: the station name in the header,
// the song title and the name in the list. None may reach a terminal or break an output line in
// two.
TEST(PlayHostileTextTest, EveryOutputLineIsJsonOrADiagnosticAndNoneCarriesAControl) {
    TestStation station;
    Route live;
    live.headers = {{"content-type", "audio/mpeg"}, {"icy-name", "Test\x1b[2J FM"}};
    live.body = generatedMp3().bytes;
    live.loop = true;
    // Ten seconds of audio at once, so the song is reached early in the 8 s run.
    live.burstBytes = 10 * kGeneratedMp3BytesPerSecond;
    live.bytesPerSecond = kGeneratedMp3BytesPerSecond;
    live.metaint = 16000;
    // One sequence would set the terminal's window title and the other would clear the screen.
    live.titles = {{0, "\x1b]0;owned\x07\x1b[2JSong"}};
    station.setRoute("/live", live);
    // A name typed with a line break (stations.json keeps it) and a terminal sequence.
    const QString list = QString(R"({"stations": [{"id": "x", "name": )"
                                 R"("Evil\n{\"forged\": true}\u001b[2J", "url": "%1"}]})")
                             .arg(station.url("/live").toString());
    // Long enough for a loaded machine to reach the song.
    CliPlay play({"--station", "x", "--audio", "null", "--duration", "8"}, list.toUtf8());
    ASSERT_TRUE(play.waitForExit(20000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();
    // Only the control characters are taken out; the printable rest of each sequence stays in the
    // title.
    EXPECT_TRUE(play.logTexts().contains("Pjesma: ]0;owned[2JSong"))
        << play.logTexts().join("\n").toStdString();
    // Lines that begin with a bracket are diagnostics such as "[player]"; all others must be valid
    // JSON. A line break left in the station's name would show up here as a broken line.
    for (const QByteArray& line : play.outputLines()) {
        EXPECT_TRUE(line.startsWith('[') || nlohmann::json::accept(line.toStdString()))
            << line.toStdString();
        // Where char is signed, the bytes of non-ASCII letters are negative, so c >= 0 keeps them
        // from counting as controls. Tabs are allowed.
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](char c) {
            return (c >= 0 && c < ' ' && c != '\t') || c == '\x7f';
        })) << line.toStdString();
    }
}

TEST(PlayHistoryTest, TheSongsOfAStationsRunAreKept) {
    TestStation station;
    Route live = liveMp3Route(10);
    live.metaint = 16000;
    live.titles = {{0, "Artist - First"}};
    station.setRoute("/live", live);
    const QString list = QString(R"({"stations": [{"id": "x", "name": "Test FM", "url": "%1"}]})")
                             .arg(station.url("/live").toString());
    // Long enough for a loaded machine to reach the song's frame: it counts once it is heard.
    CliPlay play({"--station", "x", "--audio", "null", "--duration", "8"}, list.toUtf8());
    ASSERT_TRUE(play.waitForExit(20000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();
    EXPECT_TRUE(play.logTexts().contains("Pjesma: Artist - First"))
        << play.logTexts().join("\n").toStdString();
    // Read after the program has ended, so what it saves on its way out is included. The folder
    // lasts as long as `play`.
    QFile file(play.dataDir() + "/history.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto songs = nlohmann::json::parse(file.readAll().toStdString())["songs"];
    // Must stop the test on failure: reading songs[0] from a list without entries is undefined
    // here.
    ASSERT_EQ(songs.size(), 1u);
    EXPECT_EQ(songs[0]["title"], "Artist - First");
    EXPECT_EQ(songs[0]["stationId"], "x");
    EXPECT_EQ(songs[0]["station"], "Test FM");
}

// Without a burst the player begins at the station's first second, so the title that arrives
// after 20 s of audio is heard 20 s after the player connected, not 15 s (when it arrived).
TEST(PlayTitleTest, TheTitleChangesWhenThePlayerReachesTheFrameItArrivedAt) {
    TestStation station;
    Route live = liveMp3Route(0);
    // Metadata comes once per second of audio, so a title's place in the stream is exact to the
    // second.
    live.metaint = kGeneratedMp3BytesPerSecond;
    live.titles = {{0, "Song One"}, {20 * kGeneratedMp3BytesPerSecond, "Song Two"}};
    station.setRoute("/live", live);

    CliPlay play({station.url("/live").toString(), "--reserve", "10", "--audio", "null",
                  "--duration", "30"});
    ASSERT_TRUE(play.waitForLog("Plejer se spojio", 10000))
        << play.logTexts().join("\n").toStdString();
    QElapsedTimer sincePlayer;
    // The clock starts when the wait has seen the line, slightly after the player connected; the
    // lower bound of 19.5 s leaves room for that.
    sincePlayer.start();
    EXPECT_NEAR(startReserve(play), 5.0, 0.15) << "nothing trimmed: the player begins at 0 s";
    ASSERT_TRUE(play.waitForLog("Pjesma: Song Two", 25000))
        << play.logTexts().join("\n").toStdString();
    // The player's start-up and the 250 ms position report come on top of the 20 s.
    const double heardAfter = sincePlayer.elapsed() / 1000.0;
    EXPECT_GE(heardAfter, 19.5);
    EXPECT_LE(heardAfter, 21.0);
    // Each title is logged once, although metadata goes on arriving every second.
    EXPECT_EQ(play.logTexts().filter("Pjesma: "),
              (QStringList{"Pjesma: Song One", "Pjesma: Song Two"}));
    play.terminate();
    ASSERT_TRUE(play.waitForExit(10000));
}

// The engine has to connect again and find the place where the old connection broke off. The
// recording shows whether it did: compared with the source it may have no gap and no repeated
// part.
TEST(PlayIcecastTest, RecordingStaysContinuousAcrossAServerSideClientKill) {
    SKIP_WITHOUT_ICECAST();
    IcecastServer icecast;
    icecast.start();
    QTemporaryDir dir;
    const QString recording = dir.filePath("heard.mp3");

    CliPlay play({icecast.url().toString(), "--reserve", "10", "--audio", "null", "--record",
                  recording, "--duration", "14"});
    ASSERT_TRUE(play.waitForLog("Plejer se spojio", 10000))
        << play.logTexts().join("\n").toStdString();
    EXPECT_NEAR(startReserve(play), 10.0, 0.15);
    // The condition never holds, so this is simply four seconds in which the event loop keeps
    // running and output is collected.
    waitUntil([] { return false; }, 4s);
    ASSERT_GE(icecast.killClients(), 1);
    ASSERT_TRUE(play.waitForLog("Spojeno bez gubitka", 8000))
        << play.logTexts().join("\n").toStdString();
    ASSERT_TRUE(play.waitForExit(15000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();

    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray heard = file.readAll();
    // The server plays its source in a loop, so going from its end back to its beginning is no
    // break.
    const auto report =
        checkContinuity(heard, icecast.source().bytes, ContinuityOptions{.sourceLoops = true});
    EXPECT_TRUE(report.continuous()) << report;
    EXPECT_GT(report.seconds, 12.0) << report;
    const auto last = (*startedReport(play))["stats"];
    // At least one join without loss, none with a gap and no silence filled in: the reports must
    // agree with the recorded bytes.
    EXPECT_GE(last["losslessJoins"].get<int>(), 1);
    EXPECT_EQ(last["gapJoins"].get<int>(), 0);
    EXPECT_EQ(last["silenceSeconds"].get<double>(), 0.0);
}

// The player loads the playlist itself, without the engine, so after an outage it must be loaded
// again to go on.
TEST(PlayHlsTest, LocalPlaylistPlaysDirectAndIsReloadedAfterItsServerReturns) {
    HlsServer hls;
    CliPlay play({hls.playlistUrl().toString(), "--hls", "--audio", "null", "--duration", "60"});
    ASSERT_TRUE(play.waitForLog("HLS: svira", 10000)) << play.logTexts().join("\n").toStdString();
    EXPECT_TRUE(play.logTexts().contains("HLS: plejer učitava stanicu direktno"));

    // The server returns only after the log has announced a reload, so playing again has to come
    // after that reload and not from a short pause. The longest waits, 30 s and 20 s, fit into the
    // 60 s run.
    hls.goAway();
    ASSERT_TRUE(play.waitForLog("učitavam ponovo", 30000))
        << play.logTexts().join("\n").toStdString();
    hls.comeBack();
    ASSERT_TRUE(play.waitForLog("HLS: ponovo svira", 20000))
        << play.logTexts().join("\n").toStdString();
    // Reports come once a second, so the one counting the reload may still be on its way.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto report = startedReport(play);
            return report && (*report)["stats"]["reconnects"].get<int>() >= 1;
        },
        3s));
    play.terminate();
    ASSERT_TRUE(play.waitForExit(10000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();
    EXPECT_TRUE((*startedReport(play))["stats"]["direct"].get<bool>());
}

// `alarm ring` plays the alarm's station as `play` does, or the built-in tone in its place.
QByteArray oneStationList(const QUrl& url) {
    // A list with one station and no last one, so no other station can ring.
    return QString(R"({"stations": [{"id": "wake", "name": "Wake", "url": "%1"}], "last": null})")
        .arg(url.toString())
        .toUtf8();
}

// Follows the run of a good station under another command: the first log line announces the alarm,
// then the station starts with the usual reserve, and the built-in tone must stay out.
TEST(AlarmRingCliTest, PlaysTheAlarmStation) {
    TestStation station;
    station.setRoute("/live", liveMp3Route(20));
    CliPlay ring({"--audio", "null", "--duration", "30"}, oneStationList(station.url("/live")),
                 {"alarm", "ring"});
    ASSERT_TRUE(waitUntilPlayedAWhile(ring)) << ring.logTexts().join("\n").toStdString();
    ring.terminate();
    ASSERT_TRUE(ring.waitForExit(10000));
    EXPECT_EQ(ring.exitCode(), 0) << ring.errors().toStdString();
    const QStringList logs = ring.logTexts();
    EXPECT_EQ(logs.first(), "Alarm zvoni");
    EXPECT_TRUE(logs.contains("--- Wake, rezerva 30 s"));
    EXPECT_TRUE(logs.filter("zvoni rezervni zvuk").isEmpty());
    EXPECT_EQ(logs.last(), "Zaustavljeno");
}

TEST(AlarmRingCliTest, RingsTheToneWhenTheStationSendsNothing) {
    TestStation station;
    Route silent;
    silent.blackHole = true;
    station.setRoute("/live", silent);
    // The run of 60 s has to outlast both waits below, 30 s for the tone to be announced and 15 s
    // for it to be heard.
    CliPlay ring({"--audio", "null", "--duration", "60"}, oneStationList(station.url("/live")),
                 {"alarm", "ring"});
    ASSERT_TRUE(ring.waitForLog("zvoni rezervni zvuk", 30000))
        << ring.logTexts().join("\n").toStdString();
    // The silent station never reached the player: a position that moves on is the tone's.
    const auto toneHeard = [&] {
        // State lines are not JSON, so they are found only among the raw output lines. The spaces
        // around the position make the match exact, and one such line comes every five seconds, so
        // 15 s give several chances.
        for (const QByteArray& line : ring.outputLines())
            if (line.startsWith("[player] state=ready playing=true") && !line.contains(" pos=0.0 "))
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(toneHeard, 15s));
    ring.terminate();
    ASSERT_TRUE(ring.waitForExit(10000));
    // The tone counts as something played: the exit code is 0 although the station sent nothing.
    EXPECT_EQ(ring.exitCode(), 0) << ring.errors().toStdString();
    EXPECT_TRUE(ring.logTexts().filter("Ne mogu pustiti").isEmpty());
    EXPECT_EQ(ring.logTexts().last(), "Zaustavljeno");
}

}  // namespace
}  // namespace orvanta::testing
