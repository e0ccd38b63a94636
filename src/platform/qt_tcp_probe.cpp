/*
 * Tests whether a TCP connection can be made within a time limit. The socket's signals settle a
 * completer, and probe() waits for it under withTimeout(), returning on success and throwing on an
 * error or timeout.
 */
#include "platform/qt_tcp_probe.h"

#include <QTcpSocket>
#include <memory>

#include "platform/errors.h"

namespace orvanta {

namespace {
QCoro::Task<> settled(Completer<> connected) {
    co_await connected;
}
}  // namespace

QCoro::Task<> QtTcpProbe::probe(QHostAddress address, quint16 port,
                                std::chrono::milliseconds limit) {
    auto socket = std::make_unique<QTcpSocket>();
    Completer<> connected;
    // Both handlers are attached before connecting, so an early error is not missed.
    QObject::connect(socket.get(), &QTcpSocket::connected,
                     [connected]() mutable { connected.complete(); });
    QObject::connect(
        socket.get(), &QAbstractSocket::errorOccurred, [connected, raw = socket.get()]() mutable {
            connected.fail(std::make_exception_ptr(NetworkError(raw->errorString().toStdString())));
        });
    socket->connectToHost(address, port);
    try {
        co_await withTimeout(_clock, limit, settled(connected));
    } catch (...) {
        connected.fail(std::current_exception());  // lets the abandoned wait finish
        // Also stops an attempt still under way after a timeout.
        socket->abort();
        throw;
    }
    socket->abort();
}

}  // namespace orvanta
