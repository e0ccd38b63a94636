/*
 * Checks the host lookup and the TCP probe on real sockets, mostly on the loopback address.
 * Success is a value or a quiet return; failure is a NetworkError, or a TimeoutError when the
 * limit runs out. The time-out test uses a manual clock, the others the system clock.
 */
#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/errors.h"
#include "platform/qt_host_resolver.h"
#include "platform/qt_tcp_probe.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/stalled_listener.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

quint16 closedPort() {
    // Port 0 lets the system choose a free port, so the number is not one that another service is
    // known to use.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();  // nothing listens there once `server` is gone
}

TEST(QtHostResolver, ReturnsTheAddressesOfANameOrALiteral) {
    SystemClock clock;
    QtHostResolver resolver(clock);
    EXPECT_TRUE(runTask(resolver.lookup("localhost", 4s)).contains(QHostAddress::LocalHost));
    EXPECT_EQ(runTask(resolver.lookup("127.0.0.1", 4s)),
              QList{QHostAddress(QHostAddress::LocalHost)});
    EXPECT_THROW(runTask(resolver.lookup("no-such-host.invalid", 4s)), NetworkError);
}

TEST(QtTcpProbe, SucceedsWhereSomethingListensAndFailsOnAClosedPort) {
    SystemClock clock;
    QtTcpProbe probe(clock);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_NO_THROW(runTask(probe.probe(QHostAddress::LocalHost, server.serverPort(), 4s)));
    EXPECT_THROW(runTask(probe.probe(QHostAddress::LocalHost, closedPort(), 4s)), NetworkError);
}

TEST(QtTcpProbe, AConnectThatNeverCompletesTimesOut) {
    ManualClock clock;
    QtTcpProbe probe(clock);
    StalledListener stalled;
    auto probing = probe.probe(QHostAddress::LocalHost, stalled.port(), 4s);
    // Lets the probe start its connect and its timer before the clock moves; time advanced earlier
    // would not count towards its four seconds.
    ManualClock::drain();
    clock.advance(4s);
    EXPECT_THROW(runTask(std::move(probing)), TimeoutError);
}

}  // namespace
