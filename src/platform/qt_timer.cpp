#include "platform/qt_timer.h"

#include <QObject>
#include <QTimer>
#include <algorithm>

namespace orvanta {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Deleted by the event loop once cancelled, so a handle dropped from inside `fire` leaves the
// running callback intact.
class SteppedTimer final : public QObject {
public:
    SteppedTimer(Millis interval, bool repeat, std::function<void()> fire, Millis longestStep)
        : _interval(interval),
          _repeat(repeat),
          _fire(std::move(fire)),
          _longestStep(longestStep),
          _due(SteadyClock::now() + interval) {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { _onTimeout(); });
        _arm();
    }

    void cancel() {
        _cancelled = true;
        _timer.stop();
        deleteLater();
    }

private:
    void _arm() {
        const auto left = std::chrono::ceil<Millis>(_due - SteadyClock::now());
        _timer.start(std::clamp(left, Millis(0), _longestStep));
    }

    void _onTimeout() {
        if (SteadyClock::now() < _due) {
            _arm();  // one step of a long wait
            return;
        }
        _fire();
        if (_cancelled || !_repeat)
            return;
        _due += _interval;
        // Behind after a stalled loop: skip the missed ticks rather than fire them in a burst.
        if (const auto now = SteadyClock::now(); _due < now)
            _due = now + _interval;
        _arm();
    }

    QTimer _timer;
    const Millis _interval;
    const bool _repeat;
    const std::function<void()> _fire;
    const Millis _longestStep;
    SteadyClock::time_point _due;
    bool _cancelled = false;
};

class QtTimerHandle final : public Timer {
public:
    explicit QtTimerHandle(SteppedTimer* timer) : _timer(timer) {}
    ~QtTimerHandle() override { _timer->cancel(); }

private:
    SteppedTimer* _timer;
};

}  // namespace

std::unique_ptr<Timer> startQtTimer(Millis interval, bool repeat, std::function<void()> fire,
                                    Millis longestStep) {
    return std::make_unique<QtTimerHandle>(
        new SteppedTimer(interval, repeat, std::move(fire), longestStep));
}

}  // namespace orvanta
