#include "host/command_line.h"

#include <cstdio>

namespace orvanta {

namespace {

constexpr const char* kHelp =
    "usage: orvanta [--data-dir DIR]\n\n"
    "Opens the Orvanta radio player.\n\n"
    "    --data-dir DIR  keep the station list and the settings in DIR instead of the\n"
    "                    per-user data folder\n"
    "    --version       print the version and exit\n"
    "    --help          print this help and exit\n";

CommandLine mistake(const QString& text) {
    std::fprintf(stderr, "orvanta: %s\n(orvanta --help lists the options)\n", qPrintable(text));
    return {.dataDir = std::nullopt, .exitCode = 2};
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (argument == "--help") {
            std::fputs(kHelp, stdout);
            return {.dataDir = std::nullopt, .exitCode = 0};
        }
        if (argument == "--version") {
            std::printf("orvanta %s\n", kVersion);
            return {.dataDir = std::nullopt, .exitCode = 0};
        }
        if (argument == "--data-dir") {
            if (at + 1 >= arguments.size())
                return mistake("--data-dir needs a value");
            line.dataDir = arguments[++at];
            if (line.dataDir->isEmpty())
                return mistake("--data-dir must not be empty");
            continue;
        }
        return mistake(QString("unknown option %1").arg(argument));
    }
    return line;
}

}  // namespace orvanta
