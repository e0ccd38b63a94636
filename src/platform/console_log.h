#pragma once

#include <QString>

namespace orvanta {

// Writes one line of the diagnostic console output (standard output), such as
// "[catalog] server list: ...", and flushes it at once.
void consoleLog(const QString& line);

}  // namespace orvanta
