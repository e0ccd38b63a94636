#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace orvanta::testing {

std::vector<nlohmann::ordered_json> CliRun::objects() const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& line : lines)
        if (line.startsWith('{'))
            found.push_back(nlohmann::ordered_json::parse(line.toStdString()));
    return found;
}

CliRun runCli(const QStringList& args, std::chrono::milliseconds limit) {
    QProcess process;
    process.start(ORVANTA_CLI_PATH, args);
    QElapsedTimer elapsed;
    elapsed.start();
    while (process.state() != QProcess::NotRunning && elapsed.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    if (process.state() != QProcess::NotRunning) {
        ADD_FAILURE() << "orvanta-cli " << args.join(' ').toStdString() << " did not end";
        process.kill();
        process.waitForFinished();
    }
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    run.lines.removeAll("");
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace orvanta::testing
