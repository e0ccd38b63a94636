#pragma once

#include <QStringList>
#include <functional>

#include "platform/subscription.h"

namespace orvanta {

// Reports the set of active connection kinds: "wifi", "ethernet", "mobile", "bluetooth", "vpn",
// "other", or just "none" when there is no connection.
class ConnectivityMonitor {
public:
    virtual ~ConnectivityMonitor() = default;
    // The listener first receives the state at subscription time, then every change; all
    // deliveries are asynchronous, on the event loop. A monitor without a working backend
    // delivers nothing.
    [[nodiscard]] virtual Subscription subscribe(
        std::function<void(const QStringList&)> listener) = 0;
};

}  // namespace orvanta
