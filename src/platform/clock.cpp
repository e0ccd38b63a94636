#include "platform/clock.h"

#include <QTimer>

namespace orvanta {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(Millis interval, bool repeat, std::function<void()> fire) : _timer(new QTimer) {
        _timer->setTimerType(Qt::PreciseTimer);
        _timer->setSingleShot(!repeat);
        _timer->setInterval(interval);
        QObject::connect(_timer, &QTimer::timeout, _timer, std::move(fire));
        _timer->start();
    }
    ~QtTimer() override {
        // The handle may be dropped from inside the timer's own callback.
        _timer->stop();
        _timer->deleteLater();
    }

private:
    QTimer* _timer;
};

// Resumes its waiter once, from whichever of the timer or the wake signal comes first.
struct SleepState {
    Completer<bool> woken;
    std::unique_ptr<Timer> timer;
};

}  // namespace

QCoro::Task<> Clock::sleep(Millis delay) {
    Completer<> done;
    auto timer = after(delay, [done]() mutable { done.complete(); });
    co_await done;
}

QCoro::Task<bool> Clock::sleep(Millis delay, Completer<>& wake) {
    auto state = std::make_shared<SleepState>();
    std::weak_ptr<SleepState> weak = state;
    state->timer = after(delay, [weak] {
        if (auto alive = weak.lock())
            alive->woken.complete(false);
    });
    wake.whenSettled([weak] {
        if (auto alive = weak.lock())
            alive->woken.complete(true);
    });
    const bool early = co_await state->woken;
    co_return early;
}

double Clock::seconds() const {
    return std::chrono::duration<double>(now().time_since_epoch()).count();
}

TimePoint SystemClock::now() const {
    return std::chrono::steady_clock::now();
}

QDateTime SystemClock::localTime() const {
    return QDateTime::currentDateTime();
}

std::unique_ptr<Timer> SystemClock::after(Millis delay, std::function<void()> fire) {
    return std::make_unique<QtTimer>(delay, false, std::move(fire));
}

std::unique_ptr<Timer> SystemClock::every(Millis interval, std::function<void()> tick) {
    return std::make_unique<QtTimer>(interval, true, std::move(tick));
}

}  // namespace orvanta
