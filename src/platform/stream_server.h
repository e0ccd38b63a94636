#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta {

// One player connection to the loopback endpoint. The answer is always status 200, chunked,
// "cache-control: no-cache", with no length; it stays open until either side ends it.
class StreamResponse {
public:
    virtual ~StreamResponse() = default;
    // Set before the first write; the head goes out with the first write (or with close()).
    virtual void setContentType(QByteArray type) = 0;
    // Sends `bytes` at once as one chunk. False when the connection is gone; the response is then
    // done.
    virtual bool write(QByteArrayView bytes) = 0;
    // Ends the body and closes the connection; completes once it is closed.
    virtual QCoro::Task<> close() = 0;
    // Called once, on the event loop, when the response has ended for whatever reason (closed
    // here, the player went away, a write failed). At once, queued, when it has already ended.
    virtual void whenDone(std::function<void()> done) = 0;
};

struct StreamRequest {
    // The "range" header; none when absent.
    std::optional<QByteArray> range;
    std::shared_ptr<StreamResponse> response;
};

// The HTTP endpoint on 127.0.0.1 from which the audio player reads.
class StreamServer {
public:
    virtual ~StreamServer() = default;
    // Binds 127.0.0.1 on a port the system picks; yields the port. Throws NetworkError.
    virtual QCoro::Task<quint16> listen() = 0;
    // Well-formed requests whose target is exactly `path` go to `handler`; every other request
    // (any other path, or any request before this call) is answered 404 and closed.
    virtual void onRequest(QByteArray path, std::function<void(StreamRequest)> handler) = 0;
    // Stops listening and aborts every connection still open.
    virtual QCoro::Task<> close() = 0;
};

using StreamServerFactory = std::function<std::unique_ptr<StreamServer>()>;

}  // namespace orvanta
