#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <vector>

#include "support/generated_audio.h"

class QTcpSocket;

namespace orvanta::testing {

// A live HLS station on 127.0.0.1, served from this thread's event loop: the segments of
// generatedHlsSegments() behind a playlist whose window of the three newest segments moves on in
// real time, as a station's does, from the moment of construction. After its last segment the
// playlist ends (#EXT-X-ENDLIST), about two minutes in. It can go away (the listening socket and
// every connection closed) and come back on the same port, while its clock runs on.
class HlsServer : public QObject {
public:
    // Listens on a free port at once; throws std::runtime_error when it cannot.
    HlsServer();
    ~HlsServer() override;

    // "http://127.0.0.1:PORT/live.m3u8".
    QUrl playlistUrl() const;
    const std::vector<HlsSegment>& segments() const { return generatedHlsSegments(); }

    // Closes the listening socket and every open connection: the station is unreachable.
    void goAway();
    // Listens again on the same port; throws std::runtime_error when it cannot.
    void comeBack();
    bool isUp() const { return _server.isListening(); }

    // Paths of the requests answered so far, in order ("/live.m3u8", "/seg004.ts").
    const QStringList& requests() const { return _requests; }

private:
    void listen(quint16 port);
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& head);

    QTcpServer _server;
    quint16 _port = 0;
    QElapsedTimer _age;
    QStringList _requests;
};

// The live playlist `elapsedSeconds` after the station started: the `window` newest of the
// segments published by then (the first `window` at once, then one more each time a segment's
// duration has passed), and the end tag once the last one is in it.
QByteArray livePlaylist(const std::vector<HlsSegment>& segments, double elapsedSeconds,
                        int window = 3);

}  // namespace orvanta::testing
