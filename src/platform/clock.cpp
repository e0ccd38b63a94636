/*
 * Builds coroutine sleeps on the callback timers a clock supplies, and implements the production
 * clock with the steady clock and Qt timers. A sleeping coroutine awaits a completer that its
 * timer, or the wake signal, settles. The timer handle has to live as long as the sleep, since
 * destroying it cancels the callback.
 */
#include "platform/clock.h"

#include "platform/qt_timer.h"

namespace orvanta {

namespace {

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
    // The state owns the timer and so this callback; a strong pointer here would be a cycle that
    // keeps both alive.
    state->timer = after(delay, [weak] {
        if (auto alive = weak.lock())
            alive->woken.complete(false);
    });
    // This callback can stay queued in `wake` long after the sleep has ended; it then finds no
    // state and does nothing.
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
    return startQtTimer(delay, false, std::move(fire));
}

std::unique_ptr<Timer> SystemClock::every(Millis interval, std::function<void()> tick) {
    return startQtTimer(interval, true, std::move(tick));
}

}  // namespace orvanta
