/*
 * Fans each report out to the listeners registered when the posted task runs, not when report()
 * was called. Nothing is remembered between reports, so a later subscriber waits for the next one.
 * Tasks and subscriptions hold the map weakly and do nothing once the monitor is gone.
 */
#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "platform/connectivity.h"
#include "platform/event_loop.h"

namespace orvanta::testing {

// A connectivity monitor whose reports the test makes with report().
class FakeConnectivityMonitor final : public ConnectivityMonitor {
public:
    Subscription subscribe(std::function<void(const QStringList&)> listener) override {
        const int id = _nextId++;
        _listeners->emplace(id, std::move(listener));
        std::weak_ptr<Listeners> weak = _listeners;
        return Subscription([weak, id] {
            if (auto listeners = weak.lock())
                listeners->erase(id);
        });
    }

    // Delivers `kinds` to every listener on the event loop.
    void report(QStringList kinds) {
        std::weak_ptr<Listeners> weak = _listeners;
        postToLoop([weak, kinds] {
            if (auto listeners = weak.lock()) {
                // Iterates over a copy, since a listener may subscribe or unsubscribe while being
                // called, which would change the map under the loop.
                auto copy = *listeners;
                for (auto& [id, listener] : copy)
                    listener(kinds);
            }
        });
    }

private:
    using Listeners = std::map<int, std::function<void(const QStringList&)>>;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
    int _nextId = 0;
};

}  // namespace orvanta::testing
