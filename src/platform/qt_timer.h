#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "platform/clock.h"

namespace orvanta {

// QTimer counts in int milliseconds: a single Qt timer waits about 24.8 days at most.
inline constexpr Millis longestQtTimerStep{std::numeric_limits<int>::max()};

// Calls `fire` on this thread's event loop after `interval`, and with `repeat` every `interval`
// after that. A wait longer than `longestStep` is taken in steps towards a deadline on the
// steady clock, so any delay the clock accepts is honoured. Destroying the handle cancels it,
// also from inside `fire`.
std::unique_ptr<Timer> startQtTimer(Millis interval, bool repeat, std::function<void()> fire,
                                    Millis longestStep = longestQtTimerStep);

}  // namespace orvanta
