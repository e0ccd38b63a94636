#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>

namespace orvanta::testing {

// A session bus of the test's own: a dbus-daemon started for it and killed with it, so that
// nothing on a desktop's bus is seen or touched.
class PrivateSessionBus {
public:
    // Starts the daemon; `address()` is empty when it could not be started.
    PrivateSessionBus();
    ~PrivateSessionBus();

    const QString& address() const { return _address; }
    // A new connection of this process to the bus, closed with the bus.
    QDBusConnection connect();
    // The environment of a child program that is to use this bus as its session bus.
    QProcessEnvironment environment() const;

private:
    QProcess _daemon;
    QString _address;
    QStringList _connections;
};

}  // namespace orvanta::testing
