#pragma once

#include <QString>
#include <functional>

namespace orvanta {

// The diagnostic console output. Each line carries its source's prefix ("[stations] ") and goes
// to standard output unless another sink was installed.
void writeDiagnostic(const QString& line);

using DiagnosticSink = std::function<void(const QString& line)>;
// Sends the lines to `sink` instead (an empty sink restores standard output); returns the
// previous sink so that it can be put back.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

}  // namespace orvanta
