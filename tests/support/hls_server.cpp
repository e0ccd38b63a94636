/*
 * Serves a live HLS playlist and its segments over loopback HTTP from the event loop.
 * onConnection() gathers one request head per socket, answer() picks the response by path, and
 * livePlaylist() works out the current window from the time since construction. The window is
 * computed afresh for each playlist request and not stored, so no timer is needed to move it.
 */
#include "support/hls_server.h"

#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace orvanta::testing {

namespace {

const QString kPlaylistPath = "/live.m3u8";
constexpr qsizetype kMaxHead = 16 * 1024;

QByteArray response(const QByteArray& status, const QByteArray& type, const QByteArray& body,
                    bool withBody) {
    // Content-Length gives the body's size even when the body is left out, so a HEAD answer has
    // the same headers as a GET.
    QByteArray out = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                     "\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    if (withBody)
        out += body;
    return out;
}

}  // namespace

QByteArray livePlaylist(const std::vector<HlsSegment>& segments, double elapsedSeconds,
                        int window) {
    const int count = int(segments.size());
    // One more segment is out each time the next one's duration has passed.
    int published = std::min(window, count);
    double due = 0;
    // With segments of 2 s, a window of 3 and 4.5 s elapsed, `due` reaches 2, 4 and then 6, so two
    // more are out: published is 5 and first is 2.
    for (int i = 0; published < count && (due += segments[i].seconds) <= elapsedSeconds; ++i) {
        ++published;
    }
    const int first = std::max(0, published - window);
    double longest = 0;
    for (int i = first; i < published; ++i)
        longest = std::max(longest, segments[i].seconds);

    // The media sequence is the index of the window's first segment, so it goes up by one whenever
    // a segment drops out, which lets a player match this playlist with the one before.
    QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" +
                      QByteArray::number(std::max(1L, std::lround(longest))) +
                      "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    for (int i = first; i < published; ++i) {
        text += "#EXTINF:" + QByteArray::number(segments[i].seconds, 'f', 6) + ",\n" +
                segments[i].name.toUtf8() + "\n";
    }
    if (published == count)
        text += "#EXT-X-ENDLIST\n";
    return text;
}

HlsServer::HlsServer() {
    // Made before the clock starts; otherwise the time ffmpeg takes would use up the beginning of
    // the station.
    generatedHlsSegments();
    connect(&_server, &QTcpServer::newConnection, this, &HlsServer::onConnection);
    listen(0);
    _port = _server.serverPort();
    _age.start();
}

HlsServer::~HlsServer() {
    goAway();
}

QUrl HlsServer::playlistUrl() const {
    return QUrl(QString("http://127.0.0.1:%1%2").arg(_port).arg(kPlaylistPath));
}

void HlsServer::goAway() {
    _server.close();
    // close() ends only the listening. Accepted sockets are children of the server and are aborted
    // here; deleteLater() leaves the deletion to the event loop.
    for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>()) {
        socket->abort();
        socket->deleteLater();
    }
}

void HlsServer::comeBack() {
    if (!_server.isListening())
        listen(_port);
}

void HlsServer::listen(quint16 port) {
    if (!_server.listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error("HLS server cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 ": " + _server.errorString().toStdString());
    }
}

void HlsServer::onConnection() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        // One request per connection: the answer says "Connection: close".
        auto head = std::make_shared<QByteArray>();
        // Shared with the lambda below, because a request may arrive in several readyRead signals,
        // after this function has returned.
        auto answered = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head, answered] {
            if (*answered)
                return;
            *head += socket->readAll();
            const qsizetype end = head->indexOf("\r\n\r\n");
            // Waits for more until the blank line is there, or until over 16 KiB have come without
            // it, which is answered with 431.
            if (end < 0 && head->size() <= kMaxHead)
                return;
            if (end < 0) {
                socket->write(
                    response("431 Request Header Fields Too Large", "text/plain", {}, true));
            } else {
                answer(socket, head->left(end));
            }
            *answered = true;
            // Closes after the pending bytes are written; `disconnected` then frees the socket.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HlsServer::answer(QTcpSocket* socket, const QByteArray& head) {
    // value() gives an empty array for a missing part, so a malformed request line gets an error
    // status instead of an access out of range.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray method = requestLine.value(0);
    const QString path = QString::fromUtf8(requestLine.value(1).split('?').value(0));
    if (method != "GET" && method != "HEAD") {
        socket->write(response("405 Method Not Allowed", "text/plain", {}, true));
        return;
    }
    // Noted before the lookup, so paths answered with 404 are listed too.
    _requests << path;
    const bool withBody = method == "GET";
    if (path == kPlaylistPath) {
        const double elapsed = double(_age.elapsed()) / 1000;
        socket->write(response("200 OK", "application/vnd.apple.mpegurl",
                               livePlaylist(segments(), elapsed), withBody));
        return;
    }
    for (const HlsSegment& segment : segments()) {
        if (path == "/" + segment.name) {
            socket->write(response("200 OK", "video/mp2t", segment.bytes, withBody));
            return;
        }
    }
    socket->write(response("404 Not Found", "text/plain", {}, withBody));
}

}  // namespace orvanta::testing
