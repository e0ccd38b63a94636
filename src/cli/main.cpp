// orvanta-cli: the core without a window, for scripts and black-box tests.

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <map>

#include "cli/cli.h"
#include "cli/commands.h"
#include "platform/app_data_dir.h"

using namespace orvanta::cli;

namespace {

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        // name → handler; each lives in a file of its own beside this one
        {"check", checkCommand},   {"frames", framesCommand},     {"play", playCommand},
        {"search", searchCommand}, {"settings", settingsCommand}, {"stations", stationsCommand},
    };
    return table;
}

void printUsage() {
    std::fputs("usage: orvanta-cli [--data-dir DIR] COMMAND [ARGS]\ncommands:", stderr);
    for (const auto& [name, command] : commands())
        std::fprintf(stderr, " %s", qPrintable(name));
    std::fputc('\n', stderr);
}

QCoro::Task<> run(QStringList args, int& exitCode) {
    try {
        Invocation invocation;
        auto dataDir = takeOption(args, "--data-dir");
        if (args.isEmpty())
            throw UsageError("no command given");
        const auto found = commands().find(args.takeFirst());
        if (found == commands().end())
            throw UsageError("unknown command");
        invocation.dataDir = dataDir ? *dataDir : orvanta::appDataDir();
        invocation.args = args;
        exitCode = co_await found->second(std::move(invocation));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "orvanta-cli: %s\n", error.what());
        printUsage();
        exitCode = 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-cli: %s\n", error.what());
        exitCode = 1;
    }
    QCoreApplication::exit(exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int exitCode = 0;
    QTimer::singleShot(0, [&] { run(args, exitCode); });
    app.exec();
    return exitCode;
}
