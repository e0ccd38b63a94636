/*
 * Serves one path over HTTP/1.1 to the local player. _accept() takes each new socket, and
 * _readHead() collects its bytes up to the blank line, then either refuses with a bodiless answer
 * or hands a LoopbackResponse to the registered handler. From there the handler drives the stream
 * through write() and close(), and the response's completer settles when the socket goes. The
 * sockets are children of the QTcpServer and are deleted after disconnecting, so the response and
 * the timers hold them through QPointer.
 */
#include "platform/loopback_server.h"

#include <QPointer>
#include <QTcpSocket>

#include "platform/completer.h"
#include "platform/errors.h"

namespace orvanta {

namespace {

constexpr QByteArrayView headEnd = "\r\n\r\n";
// A response being closed by us gets this long to deliver its last bytes before it is aborted.
constexpr Millis closeGrace{2'000};

struct ParsedHead {
    QByteArray target;
    std::optional<QByteArray> range;
};

bool isToken(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // where it is unsigned, they fail the second.
        if (c <= ' ' || c >= 127 || c == ':')
            return false;
    }
    return true;
}

// The request line and the header lines, each ending in CRLF; none when malformed. A "range" that
// occurs twice is malformed too: which one would count?
std::optional<ParsedHead> parseHead(QByteArrayView head) {
    // The caller keeps the last CRLF, so the split ends in an empty piece: a request line and one
    // header give three pieces, two of them lines.
    QList<QByteArray> lines = head.toByteArray().split('\n');
    lines.removeLast();  // after the final line break
    ParsedHead parsed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        if (!line.endsWith('\r'))
            return std::nullopt;
        line.chop(1);
        if (i == 0) {
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            // Exactly three parts: a doubled space yields a fourth, empty part and is refused.
            if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty() ||
                !parts[2].startsWith("HTTP/1.")) {
                return std::nullopt;
            }
            parsed.target = parts[1];
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A missing colon gives -1 and a leading one 0. A space before the colon, or at the start
        // of a folded line, fails isToken().
        if (colon < 1 || !isToken(line.first(colon)))
            return std::nullopt;
        if (line.first(colon).compare("range", Qt::CaseInsensitive) != 0)
            continue;
        if (parsed.range)
            return std::nullopt;
        parsed.range = line.sliced(colon + 1).trimmed().toByteArray();
    }
    return parsed;
}

// Sends the head lazily, then one chunk for each non-empty write. The socket may die first; if it
// is still alive when the last reference to the response goes, it is aborted.
class LoopbackResponse final : public StreamResponse {
public:
    LoopbackResponse(QTcpSocket* socket, std::shared_ptr<Clock> clock)
        : _socket(socket), _clock(std::move(clock)) {
        // The lambdas hold a copy of the completer instead of `this`, because the socket can
        // outlive the response. Both signals can fire for one socket: disconnected first,
        // destroyed after its deleteLater.
        QObject::connect(socket, &QTcpSocket::disconnected, socket,
                         [done = _done]() mutable { done.complete(); });
        QObject::connect(socket, &QObject::destroyed,
                         [done = _done]() mutable { done.complete(); });
        // A socket that has already dropped will not emit disconnected again.
        if (socket->state() != QAbstractSocket::ConnectedState)
            _done.complete();
    }

    ~LoopbackResponse() override {
        if (_socket)
            _socket->abort();
    }

    void setContentType(QByteArray type) override { _contentType = std::move(type); }

    bool write(QByteArrayView bytes) override {
        if (!_open())
            return false;
        _sendHead();
        // A chunk of size 0 would end the body, so empty input sends at most the head. 26 bytes go
        // out as "1a", CRLF, the bytes, CRLF.
        if (!bytes.isEmpty()) {
            const bool sent = _socket->write(QByteArray::number(bytes.size(), 16) + "\r\n") >= 0 &&
                              _socket->write(bytes.data(), bytes.size()) >= 0 &&
                              _socket->write("\r\n", 2) >= 0;
            if (!sent) {
                _socket->abort();
                return false;
            }
        }
        _socket->flush();
        return true;
    }

    QCoro::Task<> close() override {
        if (_open()) {
            _sendHead();
            _socket->write("0\r\n\r\n", 5);
            _socket->flush();
            QPointer<QTcpSocket> socket = _socket;
            // Set before disconnecting, because a non-null timer is also the mark of closing:
            // later writes return false and a second close() just waits.
            _abortTimer = _clock->after(closeGrace, [socket] {
                if (socket)
                    socket->abort();
            });
            _socket->disconnectFromHost();
        }
        // The local copy keeps the wait valid if the response is destroyed meanwhile; its
        // destructor aborts the socket, which completes the wait.
        Completer<> done = _done;
        co_await done;
    }

    void whenDone(std::function<void()> done) override { _done.whenSettled(std::move(done)); }

private:
    bool _open() const {
        return _socket && _socket->state() == QAbstractSocket::ConnectedState && !_closing();
    }
    bool _closing() const { return _abortTimer != nullptr; }

    void _sendHead() {
        if (_headSent)
            return;
        _headSent = true;
        _socket->write("HTTP/1.1 200 OK\r\ncontent-type: " + _contentType +
                       "\r\ntransfer-encoding: chunked\r\ncache-control: no-cache\r\n\r\n");
    }

    QPointer<QTcpSocket> _socket;
    std::shared_ptr<Clock> _clock;
    QByteArray _contentType = "audio/mpeg";
    bool _headSent = false;
    Completer<> _done;
    std::unique_ptr<Timer> _abortTimer;
};

// Answers with a bodiless `status` and closes the connection.
void answerAndClose(QTcpSocket* socket, QByteArrayView status) {
    socket->write("HTTP/1.1 " + status.toByteArray() +
                  "\r\ncontent-length: 0\r\nconnection: close\r\n\r\n");
    // Unlike abort(), this lets the queued answer go out first.
    socket->disconnectFromHost();
}

}  // namespace

LoopbackServer::LoopbackServer(std::shared_ptr<Clock> clock) : _clock(std::move(clock)) {
    QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] { _accept(); });
}

// Destroying _server deletes its child sockets, which completes the responses still held
// elsewhere.
LoopbackServer::~LoopbackServer() = default;

QCoro::Task<quint16> LoopbackServer::listen() {
    if (!_server.listen(QHostAddress::LocalHost, 0))
        throw NetworkError("Cannot listen on 127.0.0.1: " + _server.errorString().toStdString());
    co_return _server.serverPort();
}

void LoopbackServer::onRequest(QByteArray path, std::function<void(StreamRequest)> handler) {
    // Path and handler are looked up when a head is complete, so a connection accepted before this
    // call is still served if its head ends after it.
    _path = std::move(path);
    _handler = std::move(handler);
}

QCoro::Task<> LoopbackServer::close() {
    _server.close();
    // abort() emits disconnected at once, but deleteLater leaves the deletion to the event loop,
    // so the list stays valid during the loop.
    for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>())
        socket->abort();
    co_return;
}

void LoopbackServer::_accept() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        // Once disconnected, a socket is of no further use to anyone.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        _readHead(socket);
    }
}

void LoopbackServer::_readHead(QTcpSocket* socket) {
    // The head's state lives as long as the socket or until the head is complete.
    struct HeadState {
        QByteArray received;
        std::unique_ptr<Timer> limit;
        QMetaObject::Connection reading;
    };
    // Shared by the readyRead connection and this call, so it goes with the socket, and the timer
    // with it.
    auto state = std::make_shared<HeadState>();
    QPointer<QTcpSocket> guarded = socket;
    state->limit = _clock->after(headTimeLimit, [guarded] {
        if (guarded)
            guarded->abort();
    });

    auto onData = [this, socket, state] {
        state->received += socket->readAll();
        // Data arrives in arbitrary pieces; searching all of it finds a blank line split across
        // two reads.
        const qsizetype end = state->received.indexOf(headEnd);
        if (end < 0) {
            if (state->received.size() > maxHeadBytes) {
                QObject::disconnect(state->reading);
                state->limit.reset();
                answerAndClose(socket, "400 Bad Request");
            }
            return;
        }
        // From here the stream may run for any length of time; a limit left armed would abort it
        // after 10 s.
        QObject::disconnect(state->reading);
        state->limit.reset();
        // end + 2 keeps the CRLF of the last line, which parseHead() needs, and drops the blank
        // one. A blank line found at 16382 gives 16384 bytes and passes; at 16383 the head is
        // refused although it is complete.
        const auto head = end + 2 <= maxHeadBytes
                              ? parseHead(QByteArrayView(state->received).first(end + 2))
                              : std::nullopt;
        if (!head) {
            answerAndClose(socket, "400 Bad Request");
            return;
        }
        if (!_handler || head->target != _path) {
            answerAndClose(socket, "404 Not Found");
            return;
        }
        // Whatever the player sends after its head is not for us.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        auto response = std::make_shared<LoopbackResponse>(socket, _clock);
        // The handler must keep the response while it streams: dropping the last reference aborts
        // the connection.
        _handler(StreamRequest{head->range, std::move(response)});
    };
    state->reading = QObject::connect(socket, &QTcpSocket::readyRead, socket, onData);
    // Bytes that came before the connect above may not be announced again.
    if (socket->bytesAvailable() > 0)
        onData();
}

}  // namespace orvanta
