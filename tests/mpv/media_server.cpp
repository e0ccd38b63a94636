/*
 * Answers HTTP requests on a loopback port from resources kept in memory. Each accepted socket
 * calls answer() whenever data arrives, and answer() does nothing until the request head is
 * complete. The path then selects silence, a stored body or a 404, and an answered connection is
 * closed.
 */
#include "media_server.h"

#include <QTcpSocket>
#include <stdexcept>

namespace orvanta::testing {

MediaServer::MediaServer() {
    // Port 0 lets the system pick a free port, which url() reads back.
    if (!_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("MediaServer: cannot listen on 127.0.0.1");
    QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
        while (auto* socket = _server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { answer(socket); });
        }
    });
}

void MediaServer::hold(const QString& path) {
    _held.append(path);
}

void MediaServer::add(const QString& path, QByteArray body, QByteArray contentType) {
    _resources.insert(path, {std::move(body), std::move(contentType)});
}

QUrl MediaServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

void MediaServer::answer(QTcpSocket* socket) {
    // Waits for the whole request head; the body of a GET is empty.
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
        return;
    const QByteArray head = socket->readAll();
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    // Checked before the resources, so holding wins over an added path. The socket stays open and
    // the client keeps waiting.
    if (_held.contains(path))
        return;
    const auto found = _resources.constFind(path);
    QByteArray response;
    // value(0) yields an empty array for an empty list, so a malformed request line falls through
    // to 404.
    if (requestLine.value(0) == "GET" && found != _resources.constEnd()) {
        response = "HTTP/1.0 200 OK\r\nContent-Type: " + found->contentType +
                   "\r\nContent-Length: " + QByteArray::number(found->body.size()) + "\r\n\r\n" +
                   found->body;
    } else {
        response = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
    socket->write(response);
    // Pending bytes are still written before the socket closes, and its disconnected signal then
    // deletes it.
    socket->disconnectFromHost();
}

}  // namespace orvanta::testing
