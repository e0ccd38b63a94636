#include "cli/recording_stream_server.h"

namespace orvanta::cli {

namespace {

class RecordingResponse final : public StreamResponse {
public:
    RecordingResponse(std::shared_ptr<StreamResponse> inner, std::shared_ptr<QFile> file)
        : _inner(std::move(inner)), _file(std::move(file)) {}

    void setContentType(QByteArray type) override { _inner->setContentType(std::move(type)); }
    bool write(QByteArrayView bytes) override {
        if (!_inner->write(bytes))
            return false;  // the player never got these
        _file->write(bytes.data(), bytes.size());
        _file->flush();
        return true;
    }
    QCoro::Task<> close() override { return _inner->close(); }
    void whenDone(std::function<void()> done) override { _inner->whenDone(std::move(done)); }

private:
    std::shared_ptr<StreamResponse> _inner;
    std::shared_ptr<QFile> _file;
};

class RecordingServer final : public StreamServer {
public:
    RecordingServer(std::unique_ptr<StreamServer> inner, std::shared_ptr<QFile> file)
        : _inner(std::move(inner)), _file(std::move(file)) {}

    QCoro::Task<quint16> listen() override { return _inner->listen(); }
    void onRequest(QByteArray path, std::function<void(StreamRequest)> handler) override {
        _inner->onRequest(
            std::move(path), [handler = std::move(handler), file = _file](StreamRequest request) {
                request.response = std::make_shared<RecordingResponse>(request.response, file);
                handler(std::move(request));
            });
    }
    QCoro::Task<> close() override { return _inner->close(); }

private:
    std::unique_ptr<StreamServer> _inner;
    std::shared_ptr<QFile> _file;
};

}  // namespace

StreamServerFactory recordingServers(StreamServerFactory servers, std::shared_ptr<QFile> file) {
    return [servers = std::move(servers), file = std::move(file)] {
        return std::make_unique<RecordingServer>(servers(), file);
    };
}

}  // namespace orvanta::cli
