// orvanta-cli: the core without a window, for scripts and black-box tests.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "platform/app_data_dir.h"

using namespace orvanta::cli;

namespace {

// One row of the command table, used both to find the function to run and to print the help. The
// strings are literals, so the plain pointers stay valid.
struct CommandEntry {
    const char* name;
    Command run;
    const char* synopsis;  // the words after "orvanta-cli", as README lists them
    const char* summary;
};

// Each command lives in a file of its own beside this one; help lists them in this order.
const std::vector<CommandEntry>& commands() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid across the co_await in runCommand().
    static const std::vector<CommandEntry> table = {
        {"stations", stationsCommand,
         "[--data-dir DIR] stations [add NAME URL [--hls] [--logo URL] | rename ID NAME | "
         "remove ID | move FROM TO | import FILE [--check] | export FILE]",
         "Prints the station list and the last station played, or changes the list and prints "
         "it; import adds the http and https entries of an M3U or PLS file (--check probes each "
         "first), export writes the list as M3U (.m3u, .m3u8) or PLS (.pls)."},
        {"settings", settingsCommand, "[--data-dir DIR] settings [set KEY VALUE]",
         "Prints the settings, or changes one of them and prints them (alarmDays as 1,2,3 with "
         "1 for Monday; alarmStation as a station id, empty for none)."},
        {"frames", framesCommand, "frames [--metaint N] FILE|-",
         "Lists the audio frames and titles of a recorded stream (- reads standard input)."},
        {"check", checkCommand, "check LINK",
         "Checks whether a link plays as a station; exits 1 when it does not."},
        {"search", searchCommand,
         "search [--country CC] [--tag T] [--offset N] [--catalog-server URL] NAME",
         "Searches the station catalog by name."},
        {"play", playCommand,
         "[--data-dir DIR] play [URL | --station ID] [--hls] [--reserve S] [--volume V] "
         "[--duration S] [--audio null|auto] [--record FILE] [--split-songs DIR]",
         "Plays a station (the last one, else the first, when none is named) until --duration "
         "ends or SIGINT/SIGTERM comes; exits 1 when nothing was played. A URL plays beside the "
         "window as a one-off. --split-songs writes each whole song to its own file in DIR."},
        {"history", historyCommand, "[--data-dir DIR] history [--json]",
         "Prints the songs played (by the window and by play), newest first: time, station "
         "and title, or with --json one object per song."},
        {"alarm", alarmCommand, "[--data-dir DIR] alarm ring [--duration S] [--audio null|auto]",
         "Rings the alarm now: its station, else the built-in tone, with the rising volume, until "
         "--duration ends or SIGINT/SIGTERM comes; exits 1 when nothing was played."},
    };
    return table;
}

// Finds the row by exact, case-sensitive name and returns a reference into the static table. An
// unknown name throws UsageError, both for running a command and for asking its help.
const CommandEntry& commandNamed(const QString& name) {
    const auto& table = commands();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const CommandEntry& entry) { return name == entry.name; });
    if (found == table.end())
        throw UsageError(QString("unknown command %1").arg(name).toStdString());
    return *found;
}

void printHelp(const CommandEntry& command) {
    std::printf("    orvanta-cli %s\n        %s\n", command.synopsis, command.summary);
}

// The help of `topic`, or of every command when it is empty.
void printHelp(const QString& topic) {
    // An unknown topic throws from commandNamed() before anything is printed, so "help nosuch"
    // ends with code 2 and no partial help.
    if (!topic.isEmpty()) {
        printHelp(commandNamed(topic));
        return;
    }
    std::puts("usage: orvanta-cli [--data-dir DIR] COMMAND [ARGS]\n");
    for (const auto& command : commands())
        printHelp(command);
    std::puts(
        "    orvanta-cli help [COMMAND]\n"
        "        Prints this help, or that of one command (also --help and COMMAND --help).\n\n"
        "Output is one JSON object per line; diagnostic lines do not begin with \"{\".\n"
        "A mistake in the command line exits with code 2 and changes nothing.");
}

// What "--help", "help [COMMAND]" or "COMMAND ... --help" asks about (empty: every command);
// none for any other command line.
std::optional<QString> helpTopic(const QStringList& args) {
    if (args.isEmpty())
        return std::nullopt;
    // value(1) gives an empty string when no second word follows, which stands for every command;
    // "help play" gives "play".
    if (args[0] == "--help" || args[0] == "help")
        return args.value(1);
    // Found anywhere after the command, so "play --hls --help" asks about play and starts nothing.
    if (args.contains("--help"))
        return args[0];
    return std::nullopt;
}

// Works from the outside in: the global option, then help, then the command. Errors leave as
// exceptions, which run() turns into exit codes.
QCoro::Task<int> runCommand(QStringList args) {
    // Taken out first, so that the command name is the first word left: "--data-dir /tmp/x play
    // --hls" leaves "play --hls".
    const auto dataDir = takeOption(args, "--data-dir");
    if (dataDir && dataDir->isEmpty())
        throw UsageError("--data-dir must not be empty");
    // Help is answered before the command is looked up or run, so the command's own parser never
    // meets "--help".
    if (const auto topic = helpTopic(args)) {
        printHelp(*topic);
        co_return 0;
    }
    if (args.isEmpty())
        throw UsageError("no command given");
    // takeFirst() removes the name, so the command receives just its own words in the invocation.
    const CommandEntry& command = commandNamed(args.takeFirst());
    // A named object: GCC 12 destroys a braced temporary argument of a co_awaited call twice.
    Invocation invocation{dataDir ? *dataDir : orvanta::appDataDir(), args};
    // The invocation is moved into the command's coroutine, which then owns its arguments for as
    // long as it is suspended.
    co_return co_await command.run(std::move(invocation));
}

// The outermost coroutine: it catches standard exceptions, because main() only waits for the event
// loop and would not see them. The result goes out through exitCode, which must outlive the
// coroutine.
QCoro::Task<> run(QStringList args, int& exitCode) {
    try {
        exitCode = co_await runCommand(std::move(args));
    } catch (const UsageError& error) {
        // Errors go to stderr, so stdout carries just the output that scripts read.
        std::fprintf(stderr, "orvanta-cli: %s\n(orvanta-cli --help lists the commands)\n",
                     error.what());
        // Code 2 marks a mistake in the command line; other standard exceptions give 1 below, the
        // same code commands return for a failed run.
        exitCode = 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-cli: %s\n", error.what());
        exitCode = 1;
    }
    // Output may still sit in the buffer when stdout is a pipe or a file, so it is pushed out
    // before the loop is told to end.
    std::fflush(stdout);
    // Both the normal path and the handled errors come here; without this call exec() in main()
    // would go on waiting.
    QCoreApplication::exit(exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument is the program's own name and is dropped.
    QStringList args = app.arguments().mid(1);
    int exitCode = 0;
    // Started from inside the event loop, because QCoreApplication::exit() does nothing before
    // exec() runs; a command that finishes at once would otherwise leave the program hanging. The
    // captured locals live on in main() until exec() returns.
    QTimer::singleShot(0, [&] { run(args, exitCode); });
    app.exec();
    return exitCode;
}
