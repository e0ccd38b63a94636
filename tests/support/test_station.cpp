/*
 * Plays scripted HTTP answers to real TCP clients on the event loop of the thread it lives in. The
 * station accepts sockets and keeps the routes, the request log and the set of connections; each
 * connection collects one request head, takes its own copy of the route and then pushes the body
 * out through pump(). Pumping is driven by the socket reporting written bytes and, for paced
 * routes, by a timer. Connections delete themselves after a disconnect, and the station deletes
 * the rest.
 */
#include "support/test_station.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace orvanta::testing {

namespace {
constexpr qsizetype headLimit = 16 * 1024;
// What is kept in the socket's own buffer at most, so that a slow reader slows the station.
constexpr qint64 writeWindow = 64 * 1024;
constexpr int pacingStepMs = 10;

// An ICY metadata block: one byte with the length in units of 16 bytes, then the text padded with
// zeros. The title "AB" gives 17 bytes of text, so 2 units, 15 zeros and 33 bytes in all. Without
// a title the block is a single zero byte.
QByteArray metadataBlock(const QByteArray* title) {
    if (!title)
        return QByteArray(1, '\0');
    QByteArray text = "StreamTitle='" + *title + "';";
    const qsizetype blocks = (text.size() + 15) / 16;
    text.append(QByteArray(blocks * 16 - text.size(), '\0'));
    return char(blocks) + text;
}
}  // namespace

// One accepted connection: reads the request head, then plays its route.
class StationConnection : public QObject {
public:
    StationConnection(TestStation& station, QTcpSocket* socket)
        : QObject(&station), _station(station), _socket(socket) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &StationConnection::readHead);
        // Room in the socket's buffer is what lets pump() go on, so a client that stops reading
        // also stops the source.
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 count) {
            _station._bytesDelivered += count;
            pump();
        });
        // Deferred, because the signal comes from the socket, a child that would be destroyed
        // while still emitting it.
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        _station._connections.insert(this);
    }
    ~StationConnection() override { _station._connections.erase(this); }

    bool isOpen() const { return _socket->state() == QAbstractSocket::ConnectedState; }
    // The object stays in `_connections` until the event loop runs the deferred delete, but
    // isOpen() is false at once.
    void kill() {
        _socket->abort();
        deleteLater();
    }

private:
    // The head may arrive in several pieces, so they are collected until the blank line shows up.
    void readHead() {
        const QByteArray incoming = _socket->readAll();
        if (_answering)
            return;  // anything after the head is ignored
        _head.append(incoming);
        const auto end = _head.indexOf("\r\n\r\n");
        if (end < 0) {
            // Without this check a client that never ends its head would make `_head` grow without
            // limit.
            if (_head.size() > headLimit)
                reject();
            return;
        }
        // A long head can also arrive together with its end, past the check above.
        if (end > headLimit) {
            reject();
            return;
        }
        // Keeps the blank line (4 bytes) and drops whatever followed it.
        _head.truncate(end + 4);
        auto request = parse(_head);
        if (!request) {
            reject();
            return;
        }
        _answering = true;
        // The route is copied before record() emits its signal, so a slot that calls setRoute()
        // changes later connections and not this one.
        _route = _station.routeFor(request->path);
        _station.record(std::move(*request));
        answer();
    }

    static std::optional<TestStation::Request> parse(const QByteArray& head) {
        // Lines are split at the line feed; trimming each one removes its carriage return.
        const auto lines = head.trimmed().split('\n');
        const auto requestLine = lines.front().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/"))
            return std::nullopt;
        TestStation::Request request;
        request.method = requestLine[0];
        request.target = requestLine[1];
        request.path = request.target.split('?').front();
        request.head = head;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // A line without a colon, or with nothing before it, makes the whole request
            // malformed.
            const auto colon = line.indexOf(':');
            if (colon <= 0)
                return std::nullopt;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        return request;
    }

    // Rejected requests are never recorded, so requestCount() does not include them.
    void reject() {
        _answering = true;
        _socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        _socket->disconnectFromHost();
    }

    void answer() {
        if (_route.blackHole)
            return;
        if (_route.raw) {
            _socket->write(*_route.raw);
            _socket->disconnectFromHost();
            return;
        }
        QByteArray head = _route.statusLine + "\r\n";
        for (const auto& [name, value] : _route.headers)
            head += name + ": " + value + "\r\n";
        if (_route.metaint > 0)
            head += "icy-metaint: " + QByteArray::number(_route.metaint) + "\r\n";
        _socket->write(head + "\r\n");
        _clock.start();
        // With `this` as the context, the timer does nothing once the connection has been deleted.
        if (_route.closeAfter)
            QTimer::singleShot(*_route.closeAfter, this, &StationConnection::finish);
        // Once the allowance is used up and the buffer is empty, no more written bytes are
        // reported, so only this timer resumes the sending.
        if (_route.bytesPerSecond > 0) {
            auto* pacing = new QTimer(this);
            connect(pacing, &QTimer::timeout, this, &StationConnection::pump);
            pacing->start(pacingStepMs);
        }
        // Sends the burst right away, and ends the connection at once when the body is empty.
        pump();
    }

    // How many bytes of the source may have gone out by now.
    qint64 allowed() const {
        // With a burst of 1000 bytes and 8000 bytes per second, 500 ms after the head the limit is
        // 1000 + 8000 * 500 / 1000 = 5000.
        qint64 limit = _route.bytesPerSecond > 0
                           ? _route.burstBytes + _route.bytesPerSecond * _clock.elapsed() / 1000
                           : std::numeric_limits<qint64>::max();
        if (_route.closeAfterBytes)
            limit = std::min(limit, *_route.closeAfterBytes);
        // An empty body gets the limit 0 even with `loop`, which keeps pump() from taking a
        // remainder by zero.
        if (!_route.loop || _route.body.isEmpty())
            limit = std::min(limit, qint64(_route.body.size()));
        return limit;
    }

    void pump() {
        // Written bytes are reported for raw answers too, and those must not start the body.
        if (!_answering || _finished || _route.blackHole || _route.raw)
            return;
        const qint64 limit = allowed();
        while (_sent < limit && _socket->bytesToWrite() < writeWindow) {
            const qint64 offset = _sent % _route.body.size();
            // One write stops at the allowance, at the end of the body, where a loop starts over,
            // or at the edge of the write window, whichever comes first.
            qint64 piece = std::min({limit - _sent, qint64(_route.body.size()) - offset,
                                     writeWindow - _socket->bytesToWrite()});
            // Also stops at the next metadata position: with `metaint` 16000 and 15000 bytes sent,
            // at most 1000 more go out before the block.
            if (_route.metaint > 0)
                piece = std::min(piece, _route.metaint - _sent % _route.metaint);
            _socket->write(_route.body.constData() + offset, piece);
            _sent += piece;
            if (_route.metaint > 0 && _sent % _route.metaint == 0)
                _socket->write(nextMetadata());
        }
        const bool sourceDone =
            (_route.closeAfterBytes && _sent >= *_route.closeAfterBytes) ||
            ((!_route.loop || _route.body.isEmpty()) && _sent >= _route.body.size());
        if (sourceDone)
            finish();
    }

    QByteArray nextMetadata() {
        const QByteArray* current = nullptr;
        // The last entry that has been reached wins, so `titles` must be in ascending order of
        // `fromByte`. With `metaint` 8000, a title from byte 10000 on is first named in the block
        // after byte 16000.
        for (const auto& entry : _route.titles)
            if (entry.fromByte <= _sent)
                current = &entry.title;
        if (current && (!_titleSent || *_lastTitle != *current)) {
            _titleSent = true;
            _lastTitle = *current;
            return metadataBlock(current);
        }
        return metadataBlock(nullptr);
    }

    void finish() {
        // Both the `closeAfter` timer and pump() can get here.
        if (_finished)
            return;
        _finished = true;
        _socket->disconnectFromHost();  // after what is still buffered
    }

    TestStation& _station;
    QTcpSocket* _socket;
    QByteArray _head;
    bool _answering = false;
    bool _finished = false;
    Route _route;
    QElapsedTimer _clock;
    // Counts source bytes only, without head and metadata; the metadata positions,
    // `closeAfterBytes` and the title positions all depend on that.
    qint64 _sent = 0;
    bool _titleSent = false;
    std::optional<QByteArray> _lastTitle;
};

Route Route::redirect(QByteArray location, QByteArray statusLine) {
    return Route{.statusLine = std::move(statusLine),
                 .headers = {{"Location", std::move(location)}, {"Content-Length", "0"}}};
}

std::optional<QByteArray> TestStation::Request::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

TestStation::TestStation() {
    connect(&_server, &QTcpServer::newConnection, this, &TestStation::accept);
    if (!_server.listen(QHostAddress::LocalHost, 0))
        qFatal("test station: cannot listen: %s", qPrintable(_server.errorString()));
}

TestStation::~TestStation() {
    // Iterates over a copy, since each destructor erases its entry. This has to happen here: left
    // to ~QObject(), the connections would be deleted after `_connections` itself is gone.
    for (auto* connection : std::set(_connections))
        delete connection;
}

QUrl TestStation::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void TestStation::setRoute(const QByteArray& path, Route route) {
    _routes[path] = std::move(route);
}

void TestStation::killClients() {
    for (auto* connection : std::set(_connections))
        connection->kill();
}

int TestStation::requestCount(const QByteArray& path) const {
    return int(std::count_if(_requests.begin(), _requests.end(),
                             [&](const Request& request) { return request.path == path; }));
}

int TestStation::openConnections() const {
    // The set may still hold closed connections that await deletion, so its size would be too
    // high.
    return int(std::count_if(_connections.begin(), _connections.end(),
                             [](const StationConnection* c) { return c->isOpen(); }));
}

void TestStation::accept() {
    // One signal may stand for several waiting sockets. Each connection is a child of the station,
    // which therefore owns it.
    while (auto* socket = _server.nextPendingConnection())
        new StationConnection(*this, socket);
}

Route TestStation::routeFor(const QByteArray& path) const {
    return _routes.value(
        path, Route{.statusLine = "HTTP/1.1 404 Not Found", .headers = {{"Content-Length", "0"}}});
}

void TestStation::record(Request request) {
    // Copied before the request is moved away. The signal comes after the append, so a slot
    // already finds the request in requests().
    const QByteArray path = request.path;
    _requests.append(std::move(request));
    emit requestReceived(path);
}

}  // namespace orvanta::testing
