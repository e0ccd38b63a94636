/*
 * Races a task against a timer through one shared completer: the first to settle it decides what
 * the caller gets, and the loser's outcome is ignored. The task is awaited by a helper coroutine
 * that shares ownership of the race, so it can go on after a time-out.
 */
#pragma once

// Implementation of withTimeout(), included by clock.h.

#include <memory>
#include <type_traits>

#include "platform/errors.h"

namespace orvanta {

namespace detail {
template <typename T>
struct TimeoutRace {
    using Result = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // Awaiting a completer copies its value; the shared pointer lets move-only results through.
    Completer<std::shared_ptr<Result>> done;
    std::unique_ptr<Timer> timer;
};

template <typename T>
QCoro::Task<> runRace(std::shared_ptr<TimeoutRace<T>> race, QCoro::Task<T> task) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->done.complete(std::make_shared<std::monostate>());
        } else {
            race->done.complete(std::make_shared<T>(co_await std::move(task)));
        }
    } catch (...) {
        race->done.fail(std::current_exception());
    }
    // Cancels a timer still pending, so it does not wait out the limit.
    race->timer.reset();
}
}  // namespace detail

template <typename T>
QCoro::Task<T> withTimeout(Clock& clock, Millis limit, QCoro::Task<T> task) {
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    std::weak_ptr<detail::TimeoutRace<T>> weak = race;
    race->timer = clock.after(limit, [weak] {
        if (auto alive = weak.lock())
            alive->done.fail(std::make_exception_ptr(TimeoutError("timeout")));
    });
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its handle.
    detail::runRace<T>(race, std::move(task));
    auto result = co_await race->done;
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*result);
}

}  // namespace orvanta
