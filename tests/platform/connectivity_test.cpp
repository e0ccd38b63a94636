/*
 * Covers two steps of connectivity tracking: turning Qt's reachability and transport medium into
 * connection kinds, and passing reported kinds on to subscribers. The mapping is a static function
 * checked from a table. The reports are delivered asynchronously, so the second test drains the
 * queue before it looks at what arrived.
 */
#include <gtest/gtest.h>

#include "platform/connectivity_reports.h"
#include "platform/qt_connectivity_monitor.h"
#include "support/manual_clock.h"

using namespace orvanta;
using orvanta::testing::ManualClock;
using Reach = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

TEST(QtConnectivityMonitor, MapsReachabilityAndMediumToConnectionKinds) {
    // Only Disconnected overrides the medium: with WiFi it gives "none", while Unknown
    // reachability with WiFi still gives "wifi".
    const struct {
        Reach reachability;
        Medium medium;
        const char* kind;
    } cases[] = {
        {Reach::Online, Medium::Ethernet, "ethernet"},
        {Reach::Online, Medium::WiFi, "wifi"},
        {Reach::Site, Medium::Cellular, "mobile"},
        {Reach::Local, Medium::Bluetooth, "bluetooth"},
        {Reach::Online, Medium::Unknown, "other"},
        {Reach::Unknown, Medium::WiFi, "wifi"},
        {Reach::Disconnected, Medium::WiFi, "none"},
        {Reach::Disconnected, Medium::Unknown, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtConnectivityMonitor::connectionKinds(c.reachability, c.medium),
                  QStringList{c.kind})
            << c.kind;
}

TEST(ConnectivityReports, DeliversTheCurrentStateFirstThenOnlyChanges) {
    ConnectivityReports reports;
    QList<QStringList> early, late;
    auto first = reports.subscribe([&](const QStringList& kinds) { early.append(kinds); });
    ManualClock::drain();
    EXPECT_TRUE(early.isEmpty()) << "nothing is known before the first report";

    reports.report({"wifi"});
    // Repeats the current state, so it must not cause a second delivery.
    reports.report({"wifi"});
    // Subscribes after the reports and still receives "wifi" as its starting state.
    auto second = reports.subscribe([&](const QStringList& kinds) { late.append(kinds); });
    EXPECT_TRUE(late.isEmpty()) << "deliveries are asynchronous";
    ManualClock::drain();
    EXPECT_EQ(early, (QList<QStringList>{{"wifi"}}));
    EXPECT_EQ(late, (QList<QStringList>{{"wifi"}}));

    reports.report({"none"});
    // Unsubscribes while "none" is still queued, so the early listener receives neither that
    // report nor the next one.
    first.reset();
    reports.report({"ethernet"});
    ManualClock::drain();
    EXPECT_EQ(early, (QList<QStringList>{{"wifi"}}));
    EXPECT_EQ(late, (QList<QStringList>{{"wifi"}, {"none"}, {"ethernet"}}));
}
