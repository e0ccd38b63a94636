#pragma once

#include <optional>

#include "platform/broadcast.h"
#include "platform/connectivity.h"

namespace orvanta {

// The delivery rules of a connectivity monitor, fed by whoever knows the state: a new listener
// first receives the latest report, then every report that differs from the one before it.
// Until the first report nothing is delivered. Also serves tests as a scripted monitor.
class ConnectivityReports : public ConnectivityMonitor {
public:
    [[nodiscard]] Subscription subscribe(std::function<void(const QStringList&)> listener) override;
    void report(QStringList kinds);

private:
    std::optional<QStringList> _current;
    Broadcast<QStringList> _changes;
};

}  // namespace orvanta
