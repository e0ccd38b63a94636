#pragma once

#include <QTcpServer>
#include <memory>

#include "platform/clock.h"
#include "platform/stream_server.h"

namespace orvanta {

// The player's HTTP endpoint on 127.0.0.1. A connection has 10 s (on the injected clock) to send
// its request head of at most 16 KiB; a malformed or oversized head is answered with 400 and
// closed, a late one is closed. A request for any path but the one served gets 404. Bytes the
// player sends after its head are read and dropped.
class LoopbackServer final : public StreamServer {
public:
    static constexpr qsizetype maxHeadBytes = 16 * 1024;
    static constexpr Millis headTimeLimit{10'000};

    explicit LoopbackServer(std::shared_ptr<Clock> clock);
    ~LoopbackServer() override;

    QCoro::Task<quint16> listen() override;
    void onRequest(QByteArray path, std::function<void(StreamRequest)> handler) override;
    QCoro::Task<> close() override;

private:
    void _accept();
    void _readHead(QTcpSocket* socket);

    std::shared_ptr<Clock> _clock;
    QTcpServer _server;
    QByteArray _path;
    std::function<void(StreamRequest)> _handler;
};

}  // namespace orvanta
