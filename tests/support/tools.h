#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace orvanta::testing {

// Full path of an installed program, or empty when it is not installed.
QString findTool(const QString& name);

// Why `names` cannot all be used here ("icecast2 is not installed"), or empty when they can.
QString missingTools(const QStringList& names);

// Runs an installed program to its end; throws std::runtime_error with its output when it cannot
// be found, fails or takes longer than `limit`.
void runTool(const QString& name, const QStringList& arguments,
             std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace orvanta::testing
