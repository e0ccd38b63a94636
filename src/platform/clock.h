#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/completer.h"

namespace orvanta {

using Millis = std::chrono::milliseconds;
using TimePoint = std::chrono::steady_clock::time_point;

// A scheduled callback; destroying the handle cancels it (also from inside its own callback).
class Timer {
public:
    virtual ~Timer() = default;
};

// Time as the logic sees it. Production uses the system clock and Qt timers; tests advance a
// manual clock that fires due timers in order.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic time, for durations.
    virtual TimePoint now() const = 0;
    // Local wall-clock time, for log lines and times shown to the user.
    virtual QDateTime localTime() const = 0;

    // Calls `fire` once after `delay`, on the event loop.
    [[nodiscard]] virtual std::unique_ptr<Timer> after(Millis delay,
                                                       std::function<void()> fire) = 0;
    // Calls `tick` every `interval`, first after one interval.
    [[nodiscard]] virtual std::unique_ptr<Timer> every(Millis interval,
                                                       std::function<void()> tick) = 0;

    // Completes after `delay`.
    QCoro::Task<> sleep(Millis delay);
    // Completes after `delay`, or earlier once `wake` is settled; true when it was woken early.
    QCoro::Task<bool> sleep(Millis delay, Completer<>& wake);

    // Seconds since an arbitrary origin, for arithmetic in doubles.
    double seconds() const;
};

// Awaits `task` for at most `limit`; throws TimeoutError("timeout") when the limit runs out first.
// The task goes on in the background and its late result is dropped.
template <typename T>
QCoro::Task<T> withTimeout(Clock& clock, Millis limit, QCoro::Task<T> task);

class SystemClock final : public Clock {
public:
    TimePoint now() const override;
    QDateTime localTime() const override;
    std::unique_ptr<Timer> after(Millis delay, std::function<void()> fire) override;
    std::unique_ptr<Timer> every(Millis interval, std::function<void()> tick) override;
};

}  // namespace orvanta

#include "platform/clock_timeout.h"
