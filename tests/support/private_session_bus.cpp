/*
 * Runs a dbus-daemon as a child process and reads its address from the first line it prints.
 * Connections and child environments are then built from that address.
 */
#include "support/private_session_bus.h"

namespace orvanta::testing {

PrivateSessionBus::PrivateSessionBus() {
    // Without forking, the daemon remains the process that QProcess holds, so the destructor can
    // kill it.
    _daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (!_daemon.waitForStarted())
        return;
    while (!_daemon.canReadLine()) {
        if (!_daemon.waitForReadyRead(5000))
            return;
    }
    _address = QString::fromUtf8(_daemon.readLine().trimmed());
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString& name : _connections)
        QDBusConnection::disconnectFromBus(name);
    _daemon.kill();
    _daemon.waitForFinished();
}

QDBusConnection PrivateSessionBus::connect() {
    // Shared by all instances, because Qt would return the existing connection for a name already
    // in use.
    static int made = 0;
    const QString name = QStringLiteral("private-session-bus-%1").arg(++made);
    _connections << name;
    return QDBusConnection::connectToBus(_address, name);
}

QProcessEnvironment PrivateSessionBus::environment() const {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", _address);
    return environment;
}

}  // namespace orvanta::testing
