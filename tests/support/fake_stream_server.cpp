/*
 * Drives a stream handler without sockets: request() passes it a response that collects the
 * written bytes in memory. The handler is called only between listen() completing and close().
 */
#include "support/fake_stream_server.h"

namespace orvanta::testing {

bool FakeStreamResponse::write(QByteArrayView bytes) {
    // Once the response is done, writes are refused and not recorded.
    if (_done.isCompleted())
        return false;
    written += bytes.toByteArray();
    ++writes;
    return true;
}

QCoro::Task<> FakeStreamResponse::close() {
    closedByServer = true;
    _done.complete();
    co_return;
}

QCoro::Task<quint16> FakeStreamServer::listen() {
    // While held, the server isn't listening yet, so requests don't reach the handler.
    if (_listenHeld) {
        Completer<> held = *_listenHeld;
        co_await held;
    }
    _listening = true;
    co_return port;
}

QCoro::Task<> FakeStreamServer::close() {
    _closed = true;
    _listening = false;
    // Held weakly, so only responses still in use are disconnected.
    for (const auto& weak : _responses) {
        if (auto response = weak.lock())
            response->disconnect();
    }
    co_return;
}

std::shared_ptr<FakeStreamResponse> FakeStreamServer::request(std::optional<QByteArray> range) {
    auto response = std::make_shared<FakeStreamResponse>();
    _responses.push_back(response);
    // The response is returned even when no handler was called, and then stays unwritten.
    if (_handler && _listening)
        _handler(StreamRequest{std::move(range), response});
    return response;
}

}  // namespace orvanta::testing
