/*
 * Serves HTTP responses from a table of prepared answers, without any network. get() records the
 * request, looks up the answer by URL and returns a response that hands out the prepared chunks,
 * one per read. Client and response wait for the same closing signal, so closeForcibly() ends a
 * waiting get() or read() with a NetworkError. Requests and counters go into the shared state,
 * where a test can still read them after a client is gone.
 */
#include "support/scripted_http_client.h"

#include "platform/errors.h"

namespace orvanta::testing {

namespace {

class ScriptedResponse final : public HttpResponse {
public:
    ScriptedResponse(QUrl url, ScriptedAnswer answer,
                     std::shared_ptr<ScriptedHttpClient::Shared> shared, Completer<> closed)
        : _url(std::move(url)),
          _answer(std::move(answer)),
          _shared(std::move(shared)),
          _closed(closed) {
        for (const auto& [name, value] : _answer.headers)
            _headers.append(name, value);
    }

    int status() const override { return _answer.status; }
    QUrl url() const override { return _url; }
    const HttpHeaders& headers() const override { return _headers; }

    QCoro::Task<std::optional<QByteArray>> read() override {
        // Counted first, so reads that fail or find the end of the body count too.
        ++_shared->reads;
        if (_closed.isCompleted())
            throw NetworkError("closed");
        if (_next < _answer.chunks.size())
            co_return _answer.chunks.at(_next++);
        if (_answer.bodyEnds)
            co_return std::nullopt;
        co_await _closed;
        throw NetworkError("closed");
    }

private:
    QUrl _url;
    ScriptedAnswer _answer;
    HttpHeaders _headers;
    std::shared_ptr<ScriptedHttpClient::Shared> _shared;
    Completer<> _closed;
    qsizetype _next = 0;
};

}  // namespace

ScriptedHttpClient::ScriptedHttpClient(std::shared_ptr<Shared> shared)
    : _shared(std::move(shared)) {
    ++_shared->clientsMade;
}

HttpClientFactory ScriptedHttpClient::factory(std::shared_ptr<Shared> shared) {
    return [shared] { return std::make_unique<ScriptedHttpClient>(shared); };
}

QCoro::Task<std::unique_ptr<HttpResponse>> ScriptedHttpClient::get(HttpRequest request) {
    // Recorded before any check, so requests that are refused or come after closing are listed as
    // well.
    _shared->requests.append(request);
    if (_closed.isCompleted())
        throw NetworkError("closed");
    // Keys of `answers` must be in fully percent-encoded form to match.
    const auto found = _shared->answers.constFind(request.url.toString(QUrl::FullyEncoded));
    if (found == _shared->answers.constEnd())
        throw NetworkError("connection refused");
    const ScriptedAnswer answer = *found;
    if (answer.error)
        std::rethrow_exception(answer.error);
    if (!answer.answers) {
        co_await _closed;
        throw NetworkError("closed");
    }
    co_return std::make_unique<ScriptedResponse>(request.url, answer, _shared, _closed);
}

void ScriptedHttpClient::closeForcibly() {
    // Checked before complete(), so closing a client twice counts it once.
    if (!_closed.isCompleted())
        ++_shared->clientsClosed;
    _closed.complete();
}

}  // namespace orvanta::testing
