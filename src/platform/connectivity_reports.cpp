/*
 * Remembers the latest report, replays it to new listeners and passes on changes through a
 * broadcast.
 */
#include "platform/connectivity_reports.h"

#include <memory>

namespace orvanta {

Subscription ConnectivityReports::subscribe(std::function<void(const QStringList&)> listener) {
    auto shared = std::make_shared<std::function<void(const QStringList&)>>(std::move(listener));
    auto alive = std::make_shared<bool>(true);
    // Posted before the subscription to changes is made, so the current state is queued ahead of
    // any later report.
    if (_current)
        postToLoop([shared, alive, state = *_current] {
            if (*alive)
                (*shared)(state);
        });
    auto changes = std::make_shared<Subscription>(
        _changes.subscribe([shared](const QStringList& kinds) { (*shared)(kinds); }));
    // A posted call cannot be withdrawn, so the flag silences the first delivery if the
    // subscription ends before it runs.
    return Subscription([alive, changes] {
        *alive = false;
        changes->reset();
    });
}

void ConnectivityReports::report(QStringList kinds) {
    // An empty optional equals no list, so the first report passes even when its list is empty.
    if (_current == kinds)
        return;
    _current = kinds;
    _changes.publish(std::move(kinds));
}

}  // namespace orvanta
