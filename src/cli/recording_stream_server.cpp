/*
 * Wraps a stream server so that what its responses send is also appended to a file. The factory
 * makes one recording and shares it with each server it builds; a server wraps the response of
 * each request before the handler sees it. Writes go to the real response first and to the file
 * second, and the other calls are passed straight on.
 */
#include "cli/recording_stream_server.h"

namespace orvanta::cli {

namespace {

// The one file all responses of a run append to.
class Recording {
public:
    Recording(std::shared_ptr<QFile> file, std::function<void(QString)> failed)
        : _file(std::move(file)), _failed(std::move(failed)) {}

    void append(QByteArrayView bytes) {
        // After the first failure nothing more is appended, so the file has no hole followed by
        // later bytes, and the callback is not called again.
        if (_broken)
            return;
        // A short write counts as a failure. The flush empties QFile's buffer each time, so a full
        // disk shows up at this write and not at some later one.
        if (_file->write(bytes.data(), bytes.size()) == bytes.size() && _file->flush())
            return;
        // Set before the callback runs, so the recording already counts as ended whatever the
        // callback does.
        _broken = true;
        _failed(QString("cannot write %1: %2").arg(_file->fileName(), _file->errorString()));
    }

private:
    std::shared_ptr<QFile> _file;
    std::function<void(QString)> _failed;
    bool _broken = false;
};

class RecordingResponse final : public StreamResponse {
public:
    RecordingResponse(std::shared_ptr<StreamResponse> inner, std::shared_ptr<Recording> recording)
        : _inner(std::move(inner)), _recording(std::move(recording)) {}

    void setContentType(QByteArray type) override { _inner->setContentType(std::move(type)); }
    bool write(QByteArrayView bytes) override {
        if (!_inner->write(bytes))
            return false;  // the player never got these
        // A failed file write does not change the result: the player got its bytes, and the
        // failure travels through the callback alone.
        _recording->append(bytes);
        return true;
    }
    QCoro::Task<> close() override { return _inner->close(); }
    void whenDone(std::function<void()> done) override { _inner->whenDone(std::move(done)); }

private:
    std::shared_ptr<StreamResponse> _inner;
    std::shared_ptr<Recording> _recording;
};

class RecordingServer final : public StreamServer {
public:
    RecordingServer(std::unique_ptr<StreamServer> inner, std::shared_ptr<Recording> recording)
        : _inner(std::move(inner)), _recording(std::move(recording)) {}

    QCoro::Task<quint16> listen() override { return _inner->listen(); }
    void onRequest(QByteArray path, std::function<void(StreamRequest)> handler) override {
        // The handler keeps its own share of the recording, so it does not depend on this
        // wrapper's lifetime.
        _inner->onRequest(std::move(path), [handler = std::move(handler),
                                            recording = _recording](StreamRequest request) {
            request.response = std::make_shared<RecordingResponse>(request.response, recording);
            handler(std::move(request));
        });
    }
    QCoro::Task<> close() override { return _inner->close(); }

private:
    std::unique_ptr<StreamServer> _inner;
    std::shared_ptr<Recording> _recording;
};

}  // namespace

StreamServerFactory recordingServers(StreamServerFactory servers, std::shared_ptr<QFile> file,
                                     std::function<void(QString)> failed) {
    // Created once, outside the lambda: servers built later append to the same file and share the
    // same failed state.
    auto recording = std::make_shared<Recording>(std::move(file), std::move(failed));
    return [servers = std::move(servers), recording = std::move(recording)] {
        return std::make_unique<RecordingServer>(servers(), recording);
    };
}

}  // namespace orvanta::cli
