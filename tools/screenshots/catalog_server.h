#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace orvanta {

// What the catalog server answers a search with.
enum class CatalogAnswer { stations, none, unavailable };

// A stand-in for the station catalog on 127.0.0.1, so that the catalog's scenes show the same
// hits everywhere: a search gets the committed fixture, an empty list or 503, as `answer` says;
// every other request gets an empty list.
class CatalogServer : public QTcpServer {
public:
    CatalogServer();

    QUrl url() const;
    CatalogAnswer answer = CatalogAnswer::stations;

private:
    void _serve(QTcpSocket* socket);
    QByteArray _reply(const QByteArray& path) const;

    QByteArray _stations;
};

}  // namespace orvanta
