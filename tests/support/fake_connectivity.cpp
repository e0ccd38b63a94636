/*
 * Keeps the listeners and the latest report in one shared state and delivers through tasks posted
 * to the event loop. Subscriptions and posted tasks hold that state weakly, so either may outlive
 * this object and then does nothing.
 */
#include "support/fake_connectivity.h"

#include "platform/event_loop.h"

namespace orvanta::testing {

FakeConnectivity::FakeConnectivity() : _state(std::make_shared<State>()) {}

Subscription FakeConnectivity::subscribe(std::function<void(const QStringList&)> listener) {
    const int id = _state->nextId++;
    _state->listeners.emplace(id, std::make_shared<decltype(listener)>(std::move(listener)));
    // A late subscriber receives the latest report too, by the same posted path as later ones.
    if (_state->current)
        _deliver(id, *_state->current);
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
        if (auto state = weak.lock())
            state->listeners.erase(id);
    });
}

void FakeConnectivity::report(QStringList kinds) {
    _state->current = kinds;
    for (const auto& [id, listener] : _state->listeners)
        _deliver(id, kinds);
}

int FakeConnectivity::listeners() const {
    return static_cast<int>(_state->listeners.size());
}

void FakeConnectivity::_deliver(int id, QStringList kinds) {
    std::weak_ptr<State> weak = _state;
    postToLoop([weak, id, kinds] {
        auto state = weak.lock();
        if (!state)
            return;
        // Looked up when the task runs, so a subscription ended after posting gets nothing.
        auto found = state->listeners.find(id);
        if (found == state->listeners.end())
            return;
        // This copy keeps the function alive if the listener unsubscribes itself during the call.
        auto listener = found->second;
        (*listener)(kinds);
    });
}

}  // namespace orvanta::testing
