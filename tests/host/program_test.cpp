// The orvanta program as a user starts it: its options, a whole run from start to a clean
// close on a fresh data folder, and its media controls on the session bus.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "host/mpris_client.h"
#include "support/cli_runner.h"
#include "support/files.h"
#include "support/private_session_bus.h"
#include "support/test_station.h"
#include "support/wait_until.h"

using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

// The offscreen platform lets the program build its window on a machine with no display; the rest
// comes from the environment of the test run.
QProcessEnvironment windowEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// What a desktop without a display gives: printing needs no window.
QProcessEnvironment noDisplay() {
    auto environment = QProcessEnvironment::systemEnvironment();
    // All three go: a platform named for the test run, or a display it has, would hide that
    // printing had come to need a window.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

// An empty output or errors leaves that stream unchecked; it does not demand that the stream is
// empty.
struct OptionCase {
    QStringList arguments;
    int exitCode;
    QString output;  // a line standard output holds
    QString errors;  // a line standard error holds
};

TEST(ProgramOptions, PrintAndExitOrRefuseWithTwo) {
    const std::vector<OptionCase> cases = {
        {{"--version"}, 0, "orvanta 1.0.0", ""},
        {{"--help"}, 0, "usage: orvanta [--data-dir DIR] [--catalog-server URL]", ""},
        {{"--data-dir", "/tmp", "--help"},
         0,
         "usage: orvanta [--data-dir DIR] [--catalog-server URL]",
         ""},
        {{"--catalog-server", "http://127.0.0.1:1", "--version"}, 0, "orvanta 1.0.0", ""},
        {{"--bogus"}, 2, "", "orvanta: unknown option --bogus"},
        {{"play"}, 2, "", "orvanta: unknown option play"},
        {{"--data-dir"}, 2, "", "orvanta: --data-dir needs a value"},
        {{"--data-dir", ""}, 2, "", "orvanta: --data-dir must not be empty"},
        {{"--catalog-server"}, 2, "", "orvanta: --catalog-server needs a value"},
        {{"--catalog-server", "ftp://mirror.example"},
         2,
         "",
         "orvanta: --catalog-server must be an http or https address: ftp://mirror.example"},
    };
    for (const auto& [arguments, exitCode, output, errors] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(noDisplay());
        program.start(ORVANTA_PROGRAM_PATH, arguments);
        // A program that does not start, or still runs after 10 seconds, ends the whole test here,
        // so the later cases are not tried.
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), exitCode);
        const QString printed = QString::fromUtf8(program.readAllStandardOutput());
        const QString written = QString::fromUtf8(program.readAllStandardError());
        // The expected text must be a whole line: "orvanta 1.0.0" followed by a line break
        // matches, "orvanta 1.0.01" does not.
        EXPECT_TRUE(output.isEmpty() || printed.split('\n').contains(output))
            << printed.toStdString();
        EXPECT_TRUE(errors.isEmpty() || written.split('\n').contains(errors))
            << written.toStdString();
    }
}

// Gives an empty array when the file is missing, is not valid JSON or has no stations, so a caller
// can poll it while the program starts.
QJsonArray storedStations(const QString& dataDir) {
    QFile file(QDir(dataDir).filePath("stations.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object()["stations"].toArray();
}

// Looks for the name among the files Linux has mapped into the process. A program that has ended
// has no such list, so false comes back then too.
bool hasLoaded(const QProcess& program, const QByteArray& library) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(ProgramRun, HoldsTheDataFolderUntilATerminationClosesItCleanly) {
    QTemporaryDir dataDir;
    QProcess program;
    program.setProcessEnvironment(windowEnvironment());
    program.start(ORVANTA_PROGRAM_PATH, {"--data-dir", dataDir.path()});
    // Five stations in a fresh folder show that the program has opened it. Without this wait the
    // command below could reach the folder first.
    ASSERT_TRUE(waitUntil([&] { return storedStations(dataDir.path()).size() == 5; }, 20s))
        << program.readAllStandardError().toStdString();

    const CliRun blocked = runCli({"--data-dir", dataDir.path(), "stations"}, 30s);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.errors.contains("the program is running")) << blocked.errors.toStdString();

    // On Linux this sends SIGTERM. Left unhandled, it would count as a crash exit, so NormalExit
    // with code 0 shows that the program closed itself.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The command refused above now succeeds, which shows that the folder was let go.
    const CliRun after = runCli({"--data-dir", dataDir.path(), "stations"});
    EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
}

TEST(ProgramRun, MediaControlsPlayTheLastStationShowItAndQuitCleanly) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    TestStation station;
    Route silent;
    // This route sends nothing, so no song title can arrive and the title expected below has to be
    // the station's name.
    silent.blackHole = true;
    station.setRoute("/live", silent);
    QTemporaryDir dataDir;
    // Written before the start so that the program finds it; Play names no station, so "last" has
    // to supply one.
    writeBytes(QDir(dataDir.path()).filePath("stations.json"),
               QString(R"({"stations": [{"id": "one", "name": "Radio Test", "url": "%1"}],)"
                       R"( "last": "one"})")
                   .arg(station.url("/live").toString())
                   .toUtf8());

    QProcess program;
    auto environment = windowEnvironment();
    // Set before the start, so that the program registers on the private bus and not on the one of
    // the user's session.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    program.setProcessEnvironment(environment);
    program.start(ORVANTA_PROGRAM_PATH, {"--data-dir", dataDir.path()});
    QDBusConnection client = bus.connect();
    ASSERT_TRUE(waitUntil([&] { return client.interface()->isServiceRegistered(mprisName); }, 20s))
        << program.readAllStandardError().toStdString();

    MprisClient player(client);
    EXPECT_EQ(player.property(mprisRoot, "Identity"), "Orvanta");
    // This check has to stand before Play, the call after which the library may be loaded.
    EXPECT_FALSE(hasLoaded(program, "libmpv")) << "the audio library waits for the first play";
    EXPECT_EQ(player.call(mprisPlayer, "Play").type(), QDBusMessage::ReplyMessage);
    // The reply to Play does not promise that playing has begun, so state and title are polled
    // until both hold in the same round.
    EXPECT_TRUE(waitUntil([&] {
        return player.property(mprisPlayer, "PlaybackStatus") == "Playing" &&
               asMap(player.property(mprisPlayer, "Metadata"))["xesam:title"] == "Radio Test";
    }));

    EXPECT_EQ(player.call(mprisRoot, "Raise").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(player.call(mprisRoot, "Quit").type(), QDBusMessage::ReplyMessage);
    // The reply to Quit is not yet the end of the process, so the end is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return program.state() == QProcess::NotRunning; }, 10s));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
