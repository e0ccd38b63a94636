#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <optional>
#include <set>
#include <utility>

namespace orvanta::testing {

// From this many audio bytes into a connection on, the ICY metadata carries `title`.
struct TitleAt {
    qint64 fromByte = 0;
    QByteArray title;
};

// How the station answers requests for one path. Changing a route affects later connections.
struct Route {
    // The first line of the answer: "HTTP/1.0 200 OK", "ICY 200 OK", "HTTP/1.1 404 Not Found".
    QByteArray statusLine = "HTTP/1.0 200 OK";
    // Sent in this order and exactly as given, duplicates included.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The body source; with `loop` it repeats without end, otherwise the connection closes
    // once it has been sent.
    QByteArray body;
    bool loop = false;
    // Pacing: `burstBytes` of the source at once, then `bytesPerSecond` in real time. A rate of
    // 0 sends as fast as the client reads.
    qint64 burstBytes = 0;
    qint64 bytesPerSecond = 0;
    // When above 0: an "icy-metaint" header is added and a metadata block follows every
    // `metaint` bytes of the source, naming the current title of `titles` whenever it changes
    // (the first block always does); other blocks are empty.
    int metaint = 0;
    QList<TitleAt> titles;
    // Ends the connection (in order, after what was sent) after this many bytes of the source
    // (metadata not counted) or this long after the head went out.
    std::optional<qint64> closeAfterBytes;
    std::optional<std::chrono::milliseconds> closeAfter;
    // Accepts and reads the request, then never answers.
    bool blackHole = false;
    // Sent verbatim in place of an answer, then the connection is closed.
    std::optional<QByteArray> raw;

    // A redirect to `location` (an absolute URL or a path on this station).
    static Route redirect(QByteArray location, QByteArray statusLine = "HTTP/1.1 302 Found");
};

// A scripted HTTP server on 127.0.0.1 (a free port) that plays a radio station for tests. Unknown
// paths get 404; request heads over 16 KiB or malformed get 400.
class StationConnection;

class TestStation : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // as sent, query included
        QByteArray path;    // without the query
        QByteArray head;    // the whole request head
        QList<std::pair<QByteArray, QByteArray>> headers;
        // The value of a header (case-insensitive name); none when absent.
        std::optional<QByteArray> header(QByteArrayView name) const;
    };

    TestStation();
    ~TestStation() override;

    quint16 port() const { return _server.serverPort(); }
    // "http://127.0.0.1:PORT" + path.
    QUrl url(const QString& path) const;

    void setRoute(const QByteArray& path, Route route);
    // Aborts every open connection at once.
    void killClients();

    const QList<Request>& requests() const { return _requests; }
    int requestCount(const QByteArray& path) const;
    int openConnections() const;
    // Bytes the operating system has taken from all connections so far.
    qint64 bytesDelivered() const { return _bytesDelivered; }

signals:
    void requestReceived(const QByteArray& path);

private:
    friend class StationConnection;
    void accept();
    Route routeFor(const QByteArray& path) const;
    void record(Request request);

    QTcpServer _server;
    QMap<QByteArray, Route> _routes;
    QList<Request> _requests;
    std::set<StationConnection*> _connections;
    qint64 _bytesDelivered = 0;
};

}  // namespace orvanta::testing
