#pragma once

#include <QObject>
#include <QTcpServer>
#include <chrono>

namespace orvanta::bench {

// A TCP relay on a free loopback port in front of a local server, which plays that server gone
// for a while: `refuseFor` drops every relayed connection at once and stops listening, so that
// new connections are refused, and listens on the same port again when the time is up.
class RefusingProxy : public QObject {
public:
    explicit RefusingProxy(quint16 targetPort);

    quint16 port() const { return _port; }
    void refuseFor(std::chrono::milliseconds duration);

private:
    void relayNext();

    QTcpServer _server;
    quint16 _port = 0;
    quint16 _targetPort;
    // Parent of the relayed sockets, so that a cut can drop them all.
    QObject _connections;
};

}  // namespace orvanta::bench
