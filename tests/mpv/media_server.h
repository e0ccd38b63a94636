#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace orvanta::testing {

// A minimal HTTP/1.0 server on 127.0.0.1 for the player tests: answers GET for each added path
// with its body and content type, a held path never, anything else with 404.
class MediaServer {
public:
    MediaServer();

    void add(const QString& path, QByteArray body, QByteArray contentType);
    // Requests for `path` are read and left unanswered, as by a station that hangs.
    void hold(const QString& path);
    QUrl url(const QString& path) const;

private:
    void answer(class QTcpSocket* socket);

    struct Resource {
        QByteArray body;
        QByteArray contentType;
    };
    QTcpServer _server;
    QMap<QString, Resource> _resources;
    QStringList _held;
};

}  // namespace orvanta::testing
