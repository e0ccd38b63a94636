#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

#include "platform/completer.h"
#include "platform/stream_server.h"

namespace orvanta::testing {

// A player connection that records what is written to it.
class FakeStreamResponse final : public StreamResponse {
public:
    void setContentType(QByteArray type) override { contentType = std::move(type); }
    bool write(QByteArrayView bytes) override;
    QCoro::Task<> close() override;
    void whenDone(std::function<void()> done) override { _done.whenSettled(std::move(done)); }

    // The player goes away: writes fail from now on.
    void disconnect() { _done.complete(); }

    QByteArray contentType;
    QByteArray written;
    int writes = 0;
    bool closedByServer = false;

private:
    Completer<> _done;
};

// The loopback endpoint without sockets: the test plays the player with request().
class FakeStreamServer final : public StreamServer {
public:
    static constexpr quint16 port = 40123;

    QCoro::Task<quint16> listen() override;
    void onRequest(QByteArray path, std::function<void(StreamRequest)> handler) override {
        servedPath = std::move(path);
        _handler = std::move(handler);
    }
    QCoro::Task<> close() override;

    // listen() waits until releaseListen().
    void holdListen() { _listenHeld.emplace(); }
    void releaseListen() { _listenHeld->complete(); }

    // A player request for the served path with the given "range" header; the response it was
    // given.
    std::shared_ptr<FakeStreamResponse> request(std::optional<QByteArray> range = std::nullopt);

    bool listening() const { return _listening; }
    bool closed() const { return _closed; }
    // The one path the engine serves; none before it was set.
    std::optional<QByteArray> servedPath;

private:
    std::function<void(StreamRequest)> _handler;
    std::optional<Completer<>> _listenHeld;
    std::vector<std::weak_ptr<FakeStreamResponse>> _responses;
    bool _listening = false;
    bool _closed = false;
};

}  // namespace orvanta::testing
