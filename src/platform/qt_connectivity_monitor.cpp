/*
 * Turns Qt's network state into lists of connection kinds and passes them to subscribers through
 * _reports. The constructor picks a backend, follows its two change signals and reports the first
 * state; later changes go through refreshSoon(), which reads the state anew when its queued call
 * runs.
 */
#include "platform/qt_connectivity_monitor.h"

namespace orvanta {

QtConnectivityMonitor::QtConnectivityMonitor() {
    // The second load is tried only if the first fails. The instance belongs to Qt and is not
    // deleted here.
    if (QNetworkInformation::loadBackendByName(QStringLiteral("networkmanager")) ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        _information = QNetworkInformation::instance();
    if (!_information)
        return;
    connect(_information, &QNetworkInformation::reachabilityChanged, this,
            &QtConnectivityMonitor::refreshSoon);
    connect(_information, &QNetworkInformation::transportMediumChanged, this,
            &QtConnectivityMonitor::refreshSoon);
    _reports.report(connectionKinds(_information->reachability(), _information->transportMedium()));
}

Subscription QtConnectivityMonitor::subscribe(std::function<void(const QStringList&)> listener) {
    return _reports.subscribe(std::move(listener));
}

QStringList QtConnectivityMonitor::connectionKinds(QNetworkInformation::Reachability reachability,
                                                   QNetworkInformation::TransportMedium medium) {
    using Medium = QNetworkInformation::TransportMedium;
    // Disconnected outranks the medium, so Disconnected with WiFi gives "none". Any other
    // reachability, even Unknown, is judged by medium alone.
    if (reachability == QNetworkInformation::Reachability::Disconnected)
        return {"none"};
    switch (medium) {
        case Medium::Ethernet:
            return {"ethernet"};
        case Medium::WiFi:
            return {"wifi"};
        case Medium::Cellular:
            return {"mobile"};
        case Medium::Bluetooth:
            return {"bluetooth"};
        case Medium::Unknown:
            break;
    }
    return {"other"};
}

void QtConnectivityMonitor::refreshSoon() {
    // One transition often changes medium and reachability one after the other: report once.
    if (_refreshPending)
        return;
    _refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before reporting, so that a change arriving during the report queues another
            // one.
            _refreshPending = false;
            _reports.report(
                connectionKinds(_information->reachability(), _information->transportMedium()));
        },
        Qt::QueuedConnection);
}

}  // namespace orvanta
