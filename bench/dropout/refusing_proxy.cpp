/*
 * Relays TCP by pairing each accepted connection with a new socket to the target port and copying
 * bytes both ways until either end closes, which takes the other down too. A cut closes the
 * listener, drops the pairs, and leaves a timer to listen again. All of it runs on the Qt event
 * loop.
 */
#include "refusing_proxy.h"

#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace orvanta::bench {

namespace {

void pipe(QTcpSocket* from, QTcpSocket* to) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [from, to] {
        to->abort();
        from->deleteLater();
        to->deleteLater();
    });
}

}  // namespace

RefusingProxy::RefusingProxy(quint16 targetPort) : _targetPort(targetPort) {
    if (!_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the proxy cannot listen: " + _server.errorString().toStdString());
    // Kept because serverPort() gives 0 once the server is closed, and refuseFor has to reopen the
    // same port.
    _port = _server.serverPort();
    connect(&_server, &QTcpServer::newConnection, this, &RefusingProxy::relayNext);
}

void RefusingProxy::refuseFor(std::chrono::milliseconds duration) {
    _server.close();
    for (QTcpSocket* socket : _connections.findChildren<QTcpSocket*>()) {
        // With its signals gone, the socket's abort does not set off pipe's disconnected handler,
        // so this loop alone drops each socket.
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    // A coarse timer may be 5 % off, half a second of a 10 s refusal.
    QTimer::singleShot(duration, Qt::PreciseTimer, this, [this] {
        if (!_server.listen(QHostAddress::LocalHost, _port))
            qFatal("the proxy cannot listen on its port again: %s",
                   qPrintable(_server.errorString()));
    });
}

void RefusingProxy::relayNext() {
    while (QTcpSocket* listener = _server.nextPendingConnection()) {
        listener->setParent(&_connections);
        auto* upstream = new QTcpSocket(&_connections);
        // Written while connecting, the listener's request waits in the upstream's buffer.
        upstream->connectToHost(QHostAddress::LocalHost, _targetPort);
        pipe(listener, upstream);
        pipe(upstream, listener);
    }
}

}  // namespace orvanta::bench
