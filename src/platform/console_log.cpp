/*
 * Writes UTF-8 whatever the locale, with text and newline in one call.
 */
#include "platform/console_log.h"

#include <cstdio>

namespace orvanta {

void consoleLog(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace orvanta
