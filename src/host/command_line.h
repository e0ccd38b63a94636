#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta {

constexpr const char* kVersion = "1.0.0";

// What the program was asked to do: open the window on a data folder (none: the per-user one),
// or print and exit with `exitCode`.
struct CommandLine {
    std::optional<QString> dataDir;
    std::optional<int> exitCode;
};

// Reads `arguments` (without the program name): --data-dir DIR, --version, --help. Prints the
// version or the help on standard output (exit 0), or a mistake on standard error (exit 2).
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace orvanta
