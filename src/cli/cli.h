#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data_folder_lock.h"

namespace orvanta::cli {

// A mistake in the command line: reported on standard error with exit code 2, nothing changed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    QString dataDir;   // --data-dir, or the per-user data folder
    QStringList args;  // the words after the command name
};

// Prints one JSON object as one line on standard output.
void printJson(const nlohmann::ordered_json& object);

// Takes "--name VALUE" out of `args`; none when absent. UsageError when the value is missing.
std::optional<QString> takeOption(QStringList& args, const QString& name);
// Takes the flag "--name" out of `args`.
bool takeFlag(QStringList& args, const QString& name);
// Parses a whole number; UsageError naming `what` otherwise.
int parseInt(const QString& text, const QString& what);
// Parses a positive number of seconds of at most a year; UsageError naming `what` otherwise.
std::chrono::milliseconds parseDuration(const QString& text, const QString& what);
// A volume level from 0 to 1; UsageError naming `what` otherwise.
double parseVolume(const QString& text, const QString& what);
// `text` when it is an absolute http or https URL with a host; UsageError naming `what` otherwise.
QString httpUrl(const QString& text, const QString& what);
// `text` when it holds more than white space; UsageError naming `what` otherwise.
QString nonBlank(const QString& text, const QString& what);

// Locks the data folder for a command that opens its stores, from before they are read until the
// command ends (its last save), so that commands of several processes, and the program's window,
// take turns. Throws std::runtime_error saying who holds it when that does not end within 10 s.
QCoro::Task<DataFolderLock> lockDataFolder(const QString& dataDir);
// The lock when nobody holds the folder now; none when another process does.
QCoro::Task<std::optional<DataFolderLock>> lockDataFolderIfFree(const QString& dataDir);

// Every command runs on the event loop and yields the process exit code.
using Command = QCoro::Task<int> (*)(Invocation);

}  // namespace orvanta::cli
