/*
 * Runs the command-line program in child processes while this thread's event loop keeps turning.
 * All processes are started first, one loop then waits for them against a shared limit, and the
 * results are collected in the order of the argument lists. A process still running by then is
 * reported as a test failure and killed, so each argument list still gets a result.
 */
#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <memory>

namespace orvanta::testing {

std::vector<nlohmann::ordered_json> CliRun::objects() const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& line : lines)
        if (line.startsWith('{'))
            found.push_back(nlohmann::ordered_json::parse(line.toStdString()));
    return found;
}

namespace {

bool anyRunning(const std::vector<std::unique_ptr<QProcess>>& processes) {
    return std::any_of(processes.begin(), processes.end(), [](const auto& process) {
        return process->state() != QProcess::NotRunning;
    });
}

CliRun finish(QProcess& process, const QStringList& args) {
    if (process.state() != QProcess::NotRunning) {
        // ADD_FAILURE records the failure without leaving the function, so the process is still
        // killed and its output so far collected.
        ADD_FAILURE() << "orvanta-cli " << args.join(' ').toStdString() << " did not end";
        process.kill();
        process.waitForFinished();
    }
    CliRun run;
    // The exit code means nothing after a crash or a kill, so -1 stands for both.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // Splitting "a\n\nb\n" gives "a", "", "b", "", of which only "a" and "b" are kept.
    run.lines.removeAll("");
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

CliRun runCli(const QStringList& args, std::chrono::milliseconds limit) {
    return runCliTogether({args}, limit).front();
}

std::vector<CliRun> runCliTogether(const std::vector<QStringList>& argLists,
                                   std::chrono::milliseconds limit) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const auto& args : argLists) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(ORVANTA_CLI_PATH, args);
    }
    // One timer serves the whole group: three programs with a limit of 60 s share those 60 s.
    QElapsedTimer elapsed;
    elapsed.start();
    while (anyRunning(processes) && elapsed.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    std::vector<CliRun> runs;
    for (std::size_t i = 0; i < processes.size(); ++i)
        runs.push_back(finish(*processes[i], argLists[i]));
    return runs;
}

}  // namespace orvanta::testing
