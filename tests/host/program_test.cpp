// The orvanta program as a user starts it: its options, and a whole run from start to a clean
// close on a fresh data folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "support/cli_runner.h"
#include "support/wait_until.h"

using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

QProcessEnvironment windowEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// What a desktop without a display gives: printing needs no window.
QProcessEnvironment noDisplay() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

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
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), exitCode);
        const QString printed = QString::fromUtf8(program.readAllStandardOutput());
        const QString written = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(output.isEmpty() || printed.split('\n').contains(output))
            << printed.toStdString();
        EXPECT_TRUE(errors.isEmpty() || written.split('\n').contains(errors))
            << written.toStdString();
    }
}

QJsonArray storedStations(const QString& dataDir) {
    QFile file(QDir(dataDir).filePath("stations.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object()["stations"].toArray();
}

TEST(ProgramRun, HoldsTheDataFolderUntilATerminationClosesItCleanly) {
    QTemporaryDir dataDir;
    QProcess program;
    program.setProcessEnvironment(windowEnvironment());
    program.start(ORVANTA_PROGRAM_PATH, {"--data-dir", dataDir.path()});
    ASSERT_TRUE(waitUntil([&] { return storedStations(dataDir.path()).size() == 5; }, 20s))
        << program.readAllStandardError().toStdString();

    const CliRun blocked = runCli({"--data-dir", dataDir.path(), "stations"}, 30s);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.errors.contains("the program is running")) << blocked.errors.toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const CliRun after = runCli({"--data-dir", dataDir.path(), "stations"});
    EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
}

}  // namespace
