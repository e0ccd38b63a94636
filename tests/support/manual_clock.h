#pragma once

#include <map>
#include <memory>

#include "platform/clock.h"

namespace orvanta::testing {

// Virtual time for deterministic tests. Nothing moves until advance(): it fires every timer that
// falls due in order of due time (ties in order of scheduling), draining the event loop after each
// one so that coroutines and broadcast deliveries woken by it run before the next timer.
class ManualClock final : public Clock {
public:
    ManualClock();

    TimePoint now() const override { return _now; }
    QDateTime localTime() const override;
    std::unique_ptr<Timer> after(Millis delay, std::function<void()> fire) override;
    std::unique_ptr<Timer> every(Millis interval, std::function<void()> tick) override;

    void advance(Millis by);
    // Runs what is queued on the event loop without moving time.
    static void drain();
    // Timers that are scheduled and not cancelled.
    std::size_t pendingTimers() const;
    // Timer callbacks run so far: the wake-ups the code under test asked for.
    std::size_t firedTimers() const { return _fired; }

    void setLocalTime(QDateTime local) {
        _localOrigin = std::move(local);
        _localAt = _now;
    }

private:
    struct Entry {
        Millis interval;
        bool repeat;
        std::shared_ptr<std::function<void()>> callback;  // reset when cancelled
    };
    std::unique_ptr<Timer> schedule(Millis delay, bool repeat, std::function<void()> callback);

    TimePoint _now;
    QDateTime _localOrigin;
    TimePoint _localAt;
    std::uint64_t _sequence = 0;
    std::size_t _fired = 0;
    std::multimap<std::pair<TimePoint, std::uint64_t>, Entry> _due;
};

}  // namespace orvanta::testing
