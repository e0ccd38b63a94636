/*
 * Answers HTTP requests on the loopback address from a fixture held in memory. The constructor
 * loads the fixture and starts listening; each connection then gets its own handler, which
 * collects the request head, sends one reply and closes. The public answer field is read for each
 * search, so changing it between scenes affects the next request.
 */
#include "catalog_server.h"

#include <QFile>
#include <QTcpSocket>

namespace orvanta {

namespace {

QByteArray response(QByteArray status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

CatalogServer::CatalogServer() {
    QFile fixture(QStringLiteral(":/screenshots/catalog.json"));
    if (!fixture.open(QIODevice::ReadOnly))
        qFatal("the catalog fixture is missing");
    _stations = fixture.readAll();
    // No port is given, so the system picks a free one and url() reports it.
    if (!listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1: %s", qPrintable(errorString()));
    connect(this, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = nextPendingConnection())
            _serve(socket);
    });
}

QUrl CatalogServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()));
}

void CatalogServer::_serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A request may arrive in pieces; each connection's lambda keeps its own head until the blank
    // line that ends it.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head = QByteArray()]() mutable {
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        // From "GET /json/stations/search?name=x HTTP/1.1" the second word is taken and cut at the
        // question mark.
        const QByteArray path = head.split(' ').value(1);
        socket->write(_reply(path.left(path.indexOf('?'))));
        socket->disconnectFromHost();
    });
}

QByteArray CatalogServer::_reply(const QByteArray& path) const {
    if (path != "/json/stations/search")
        return response("200 OK", "[]");
    switch (answer) {
        case CatalogAnswer::stations:
            return response("200 OK", _stations);
        case CatalogAnswer::none:
            return response("200 OK", "[]");
        case CatalogAnswer::unavailable:
            return response("503 Service Unavailable", "");
    }
    return {};
}

}  // namespace orvanta
