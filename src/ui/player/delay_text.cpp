/*
 * Writes a number of seconds as minutes and seconds for display; minutes are not split into hours.
 */
#include "ui/player/delay_text.h"

#include <cmath>

namespace orvanta {

QString minutesText(double seconds) {
    // Negative input counts as 0; 65.9 becomes 65 and so "1:05".
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString behindLiveText(double seconds) {
    return QChar(0x2212) + minutesText(seconds);
}

}  // namespace orvanta
