#pragma once

#include <QNetworkInformation>
#include <QObject>

#include "platform/connectivity_reports.h"

namespace orvanta {

// Connectivity from QNetworkInformation (NetworkManager where it runs, else any backend that
// knows reachability). Without a backend it reports nothing.
class QtConnectivityMonitor final : public QObject, public ConnectivityMonitor {
public:
    QtConnectivityMonitor();
    [[nodiscard]] Subscription subscribe(std::function<void(const QStringList&)> listener) override;

    // The connection kinds for one state of the backend. The backend names no VPN, so "vpn"
    // never occurs here.
    static QStringList connectionKinds(QNetworkInformation::Reachability reachability,
                                       QNetworkInformation::TransportMedium medium);

private:
    void refreshSoon();

    QNetworkInformation* _information = nullptr;
    ConnectivityReports _reports;
    bool _refreshPending = false;
};

}  // namespace orvanta
