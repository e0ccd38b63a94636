#pragma once

#include <QStringList>

#include "platform/diagnostics.h"

namespace orvanta::testing {

// Collects the diagnostic lines written while it exists, instead of printing them.
class DiagnosticCapture {
public:
    DiagnosticCapture()
        : _previous(setDiagnosticSink([this](const QString& line) { _lines.append(line); })) {}
    ~DiagnosticCapture() { setDiagnosticSink(std::move(_previous)); }
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    const QStringList& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    // The lines that begin with `prefix`.
    QStringList startingWith(const QString& prefix) const {
        QStringList found;
        for (const auto& line : _lines)
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }

private:
    QStringList _lines;
    DiagnosticSink _previous;
};

}  // namespace orvanta::testing
