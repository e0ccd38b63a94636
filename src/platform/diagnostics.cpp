#include "platform/diagnostics.h"

#include <cstdio>

namespace orvanta {

namespace {
DiagnosticSink& currentSink() {
    static DiagnosticSink sink;
    return sink;
}
}  // namespace

void writeDiagnostic(const QString& line) {
    if (const auto& sink = currentSink()) {
        sink(line);
        return;
    }
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, text.size(), stdout);
    std::fflush(stdout);
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace orvanta
