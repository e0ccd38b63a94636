/*
 * Turns the program's arguments into a CommandLine, reading from left to right. Help, version and
 * the first mistake end the reading at once with an exit code; otherwise the options gathered so
 * far are returned and exitCode stays empty. A repeated option replaces its earlier value.
 */
#include "host/command_line.h"

#include <QUrl>
#include <cstdio>

namespace orvanta {

namespace {

constexpr const char* kHelp =
    "usage: orvanta [--data-dir DIR] [--catalog-server URL]\n\n"
    "Opens the Orvanta radio player.\n\n"
    "    --data-dir DIR        keep the station list and the settings in DIR instead of the\n"
    "                          per-user data folder\n"
    "    --catalog-server URL  search the station catalog on this server alone instead of\n"
    "                          the public mirrors\n"
    "    --version             print the version and exit\n"
    "    --help                print this help and exit\n";

// A set exitCode, even 0, makes main return before it opens the display.
CommandLine exitWith(int code) {
    CommandLine line;
    line.exitCode = code;
    return line;
}

CommandLine mistake(const QString& text) {
    std::fprintf(stderr, "orvanta: %s\n(orvanta --help lists the options)\n", qPrintable(text));
    return exitWith(2);
}

bool isHttpUrl(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") &&
           !url.host().isEmpty();
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        // Order matters: "--help --bogus" prints the help and exits with 0, while "--bogus --help"
        // is a mistake and exits with 2.
        if (argument == "--help") {
            std::fputs(kHelp, stdout);
            return exitWith(0);
        }
        if (argument == "--version") {
            std::printf("orvanta %s\n", kVersion);
            return exitWith(0);
        }
        if (argument == "--data-dir") {
            if (at + 1 >= arguments.size())
                return mistake("--data-dir needs a value");
            // The next argument is taken as the value whatever it looks like, so "--data-dir
            // --help" names a folder called --help. Advancing the index keeps the loop from
            // reading it again as an option.
            line.dataDir = arguments[++at];
            // An empty value would still count as set, and main would use it instead of the
            // per-user folder.
            if (line.dataDir->isEmpty())
                return mistake("--data-dir must not be empty");
            continue;
        }
        if (argument == "--catalog-server") {
            if (at + 1 >= arguments.size())
                return mistake("--catalog-server needs a value");
            // StrictMode rejects a malformed address, where the default mode would try to repair
            // it.
            const QUrl server(arguments[++at], QUrl::StrictMode);
            if (!isHttpUrl(server))
                return mistake(QString("--catalog-server must be an http or https address: %1")
                                   .arg(arguments[at]));
            line.catalogServers = CatalogServers::only(server);
            continue;
        }
        return mistake(QString("unknown option %1").arg(argument));
    }
    return line;
}

}  // namespace orvanta
