/*
 * Holds a cancel function and runs it at most once, on reset(), destruction or replacement by move
 * assignment.
 */
#pragma once

#include <functional>
#include <utility>

namespace orvanta {

// Ends a subscription when destroyed. Move-only; an empty one does nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    // A moved-from std::function has an unspecified value; the exchange makes it empty, so the
    // source cannot cancel too.
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        // Emptied before the call, so a nested reset() finds nothing to run.
        if (auto cancel = std::exchange(_cancel, {}))
            cancel();
    }
    explicit operator bool() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

}  // namespace orvanta
