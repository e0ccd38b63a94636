#pragma once

#include <QString>

namespace orvanta {

// "M:SS" of whole seconds, rounded down ("12:05" past ten minutes).
QString minutesText(double seconds);
// How far behind live: "−M:SS" with a minus sign (U+2212).
QString behindLiveText(double seconds);

}  // namespace orvanta
