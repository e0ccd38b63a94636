#pragma once

#include <QCoro/QCoroTask>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/event_loop.h"

namespace orvanta {

// A one-shot result that any number of coroutines can await. The first complete() or fail()
// settles it; later calls do nothing. Waiters resume on a later pass of the event loop, never
// inside the call that settled it.
template <typename T = std::monostate>
class Completer {
    struct State;  // declared before Awaiter names it (clang requires it)

public:
    Completer() : _state(std::make_shared<State>()) {}

    void complete(T value = T{}) {
        if (_state->settled())
            return;
        _state->value = std::move(value);
        settle();
    }
    void fail(std::exception_ptr error) {
        if (_state->settled())
            return;
        _state->error = std::move(error);
        settle();
    }
    bool isCompleted() const { return _state->settled(); }

    // Calls `callback` on the loop once settled (at once, queued, when already settled).
    void whenSettled(std::function<void()> callback) {
        if (_state->settled())
            postToLoop(std::move(callback));
        else
            _state->callbacks.push_back(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<typename Completer::State> state;
        bool await_ready() const noexcept { return state->settled(); }
        void await_suspend(std::coroutine_handle<> waiter) {
            state->callbacks.push_back([waiter] { waiter.resume(); });
        }
        T await_resume() const {
            if (state->error)
                std::rethrow_exception(state->error);
            return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::function<void()>> callbacks;
        bool settled() const { return value.has_value() || error != nullptr; }
    };

    void settle() {
        auto callbacks = std::exchange(_state->callbacks, {});
        for (auto& callback : callbacks)
            postToLoop(std::move(callback));
    }

    std::shared_ptr<State> _state;
};

}  // namespace orvanta
