#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "platform/connectivity.h"

namespace orvanta::testing {

// A connectivity monitor driven by the test. Like the real one, it delivers the current state to
// a new listener (once one was reported) and every later report, all asynchronously.
class FakeConnectivity final : public ConnectivityMonitor {
public:
    FakeConnectivity();
    Subscription subscribe(std::function<void(const QStringList&)> listener) override;
    void report(QStringList kinds);
    int listeners() const;

private:
    struct State {
        std::optional<QStringList> current;
        std::map<int, std::shared_ptr<std::function<void(const QStringList&)>>> listeners;
        int nextId = 0;
    };
    void _deliver(int id, QStringList kinds);
    std::shared_ptr<State> _state;
};

}  // namespace orvanta::testing
