#include "platform/diagnostics.h"

#include <cstdio>

#include "platform/remote_text.h"

namespace orvanta {

namespace {
DiagnosticSink& currentSink() {
    static DiagnosticSink sink;
    return sink;
}
}  // namespace

void writeDiagnostic(const QString& line) {
    // Names and errors inside the line may come from outside: none of them may start a line of
    // its own (one that looks like JSON, say) or reach the terminal as a control sequence.
    const QString clean = withoutControls(line);
    if (const auto& sink = currentSink()) {
        sink(clean);
        return;
    }
    const QByteArray text = clean.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, text.size(), stdout);
    std::fflush(stdout);
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace orvanta
