#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/subscription.h"

namespace orvanta {

// An observer list that delivers each event asynchronously, in order, on the event loop, to the
// listeners that were subscribed when it was published. A listener whose subscription has ended
// before delivery is skipped. Publishing after close() does nothing.
template <typename T>
class Broadcast {
public:
    using Listener = std::function<void(const T&)>;

    Broadcast() : _state(std::make_shared<State>()) {}
    Broadcast(const Broadcast&) = delete;
    Broadcast& operator=(const Broadcast&) = delete;
    ~Broadcast() { close(); }

    [[nodiscard]] Subscription subscribe(Listener listener) {
        const auto id = _state->nextId++;
        _state->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->listeners.erase(id);
        });
    }

    void publish(T event) {
        if (_state->closed || _state->listeners.empty())
            return;
        std::vector<std::uint64_t> ids;
        ids.reserve(_state->listeners.size());
        for (const auto& entry : _state->listeners)
            ids.push_back(entry.first);
        std::weak_ptr<State> weak = _state;
        postToLoop([weak, ids = std::move(ids), event = std::move(event)] {
            for (auto id : ids) {
                auto state = weak.lock();
                if (!state)
                    return;
                auto found = state->listeners.find(id);
                if (found == state->listeners.end())
                    continue;
                auto listener = found->second;  // survives an unsubscribe from inside the call
                (*listener)(event);
            }
        });
    }

    void close() { _state->closed = true; }
    bool closed() const { return _state->closed; }

private:
    struct State {
        std::map<std::uint64_t, std::shared_ptr<Listener>> listeners;
        std::uint64_t nextId = 0;
        bool closed = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace orvanta
