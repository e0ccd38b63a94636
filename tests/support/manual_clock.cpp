/*
 * Keeps virtual time and a map of callbacks ordered by due time, then by a sequence number.
 * Scheduling adds an entry and returns a timer that shares its callback; destroying the timer
 * empties that callback. Cancelled entries stay in the map until advance() reaches and drops them.
 */
#include "support/manual_clock.h"

#include <QCoreApplication>

namespace orvanta::testing {

namespace {
class ManualTimer final : public Timer {
public:
    explicit ManualTimer(std::shared_ptr<std::function<void()>> callback)
        : _callback(std::move(callback)) {}
    // Only the shared function is touched, so a timer may outlive its clock.
    ~ManualTimer() override { *_callback = nullptr; }

private:
    std::shared_ptr<std::function<void()>> _callback;
};
}  // namespace

ManualClock::ManualClock()
    : _now(TimePoint{} + std::chrono::hours(1000)),
      _localOrigin(QDate(2026, 1, 5), QTime(12, 0, 0)),
      _localAt(_now) {}

QDateTime ManualClock::localTime() const {
    return _localOrigin.addMSecs(std::chrono::duration_cast<Millis>(_now - _localAt).count());
}

std::unique_ptr<Timer> ManualClock::after(Millis delay, std::function<void()> fire) {
    return schedule(delay, false, std::move(fire));
}

std::unique_ptr<Timer> ManualClock::every(Millis interval, std::function<void()> tick) {
    return schedule(interval, true, std::move(tick));
}

std::unique_ptr<Timer> ManualClock::schedule(Millis delay, bool repeat,
                                             std::function<void()> callback) {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    // A negative delay counts as zero. Even then the callback waits for the next advance(), for
    // which a step of zero is enough.
    _due.emplace(std::pair{_now + std::max(delay, Millis(0)), _sequence++},
                 Entry{delay, repeat, shared});
    return std::make_unique<ManualTimer>(shared);
}

void ManualClock::advance(Millis by) {
    const TimePoint target = _now + by;
    drain();
    while (!_due.empty() && _due.begin()->first.first <= target) {
        auto node = _due.extract(_due.begin());
        Entry entry = std::move(node.mapped());
        if (!*entry.callback)
            continue;
        _now = node.key().first;
        // Queued again before the call, so a callback that destroys its own timer cancels the next
        // round too. The next time counts from the due time, not the target: an interval of 10
        // advanced by 35 fires at 10, 20 and 30. The minimum of 1 keeps a zero interval from
        // looping here forever.
        if (entry.repeat)
            _due.emplace(std::pair{_now + std::max(entry.interval, Millis(1)), _sequence++}, entry);
        auto call = *entry.callback;  // the callback may cancel its own timer
        ++_fired;
        call();
        drain();
    }
    _now = target;
    drain();
}

void ManualClock::drain() {
    // Posted work may post more; a bounded number of passes keeps a runaway loop from hanging.
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

std::size_t ManualClock::pendingTimers() const {
    std::size_t count = 0;
    // The map's size would be too high, as it includes cancelled entries.
    for (const auto& [key, entry] : _due)
        count += *entry.callback ? 1 : 0;
    return count;
}

}  // namespace orvanta::testing
