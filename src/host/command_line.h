#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "catalog/radio_browser.h"
#include "platform/version.h"

namespace orvanta {

constexpr const char* kVersion = ORVANTA_VERSION;

// What the program was asked to do: open the window on a data folder (none: the per-user one)
// with the catalog's mirrors, or print and exit with `exitCode`.
struct CommandLine {
    std::optional<QString> dataDir;
    CatalogServers catalogServers;
    std::optional<int> exitCode;
};

// Reads `arguments` (without the program name): --data-dir DIR, --catalog-server URL,
// --version, --help. Prints the version or the help on standard output (exit 0), or a mistake
// on standard error (exit 2).
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace orvanta
