/*
 * Simulates HTTP requests in two phases, head and body, without a network. A client's get() has
 * the transport record an exchange and apply the next scripted answer, then waits for the head to
 * settle. The response then reads the body from the exchange's queue, which the answer or the test
 * fills. The exchange is the state shared by test, client and response, and its head settles at
 * most once.
 */
#include "support/fake_http_client.h"

#include "platform/errors.h"

namespace orvanta::testing {

FakeAnswer FakeAnswer::refuse(QString error) {
    return refuse(std::make_exception_ptr(NetworkError(error.toStdString())));
}

FakeAnswer FakeAnswer::refuse(std::exception_ptr error) {
    FakeAnswer answer;
    answer.kind = Kind::refuse;
    answer.error = std::move(error);
    return answer;
}

FakeAnswer FakeAnswer::open(int status, QList<std::pair<QByteArray, QByteArray>> headers) {
    FakeAnswer answer;
    answer.kind = Kind::respond;
    answer.status = status;
    answer.headers = std::move(headers);
    return answer;
}

FakeAnswer FakeAnswer::body(int status, std::vector<QByteArray> chunks,
                            QList<std::pair<QByteArray, QByteArray>> headers) {
    FakeAnswer answer = open(status, std::move(headers));
    answer.chunks = std::move(chunks);
    answer.ends = true;
    return answer;
}

// Returns the first match, ignoring case, so "range" finds "Range".
std::optional<QByteArray> FakeExchange::header(QByteArrayView name) const {
    for (const auto& [key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void FakeExchange::push(QByteArray chunk) {
    _chunks.push_back(std::move(chunk));
    _wakeReader();
}

void FakeExchange::end() {
    _ended = true;
    _wakeReader();
}

void FakeExchange::fail(QString error) {
    _error = std::make_exception_ptr(NetworkError(error.toStdString()));
    _wakeReader();
}

// Once the head has settled, later answers are ignored. A silent answer leaves it unsettled, so
// the test can still respond afterwards.
void FakeExchange::respond(FakeAnswer answer) {
    if (_headSettled)
        return;
    _answer = std::move(answer);
    switch (_answer.kind) {
        case FakeAnswer::Kind::silent:
            return;
        case FakeAnswer::Kind::refuse:
            _headError = _answer.error;
            break;
        case FakeAnswer::Kind::respond:
            for (auto& chunk : _answer.chunks)
                _chunks.push_back(chunk);
            _ended = _answer.ends;
            break;
    }
    _settleHead();
}

// What an abort does depends on progress: before the head, get() throws; after a fully read body
// or an earlier error, nothing changes; otherwise the exchange is marked aborted and the next read
// throws.
void FakeExchange::_abort(QString error) {
    if (!_headSettled) {
        _headError = std::make_exception_ptr(NetworkError(error.toStdString()));
        _settleHead();
        return;
    }
    if (_ended && _chunks.empty())
        return;
    if (_error)
        return;
    _aborted = true;
    fail(std::move(error));
}

void FakeExchange::_settleHead() {
    // The flag is set and the timer dropped before waiters are released, so they find the head
    // settled and its time limit gone.
    _headSettled = true;
    _headTimer.reset();
    _headArrived.complete();
}

void FakeExchange::_wakeReader() {
    // The slot is emptied first, so a reader that has to wait again creates a new completer
    // instead of finding a completed one.
    if (_readable)
        std::exchange(_readable, std::nullopt)->complete();
}

QCoro::Task<std::optional<QByteArray>> FakeExchange::_read(std::shared_ptr<FakeExchange> self) {
    while (true) {
        // The order of checks matters: an error discards chunks still queued, while a normal end
        // is seen only after the queue is empty. Pushing "a" and "b" and then ending gives "a",
        // "b" and then nullopt.
        if (self->_error)
            std::rethrow_exception(self->_error);
        if (!self->_chunks.empty()) {
            QByteArray chunk = std::move(self->_chunks.front());
            self->_chunks.pop_front();
            co_return chunk;
        }
        if (self->_ended)
            co_return std::nullopt;
        if (!self->_readable)
            self->_readable.emplace();
        // A copy is awaited because _wakeReader() clears the slot. After waking, the loop checks
        // everything again, as another reader may have taken the chunk.
        Completer<> wait = *self->_readable;
        co_await wait;
    }
}

class FakeHttpResponse final : public HttpResponse {
public:
    explicit FakeHttpResponse(std::shared_ptr<FakeExchange> exchange)
        : _exchange(std::move(exchange)) {
        for (const auto& [name, value] : _exchange->_answer.headers)
            _headers.append(name, value);
    }
    // Dropping an unfinished response aborts its exchange. If the end was already signalled, it
    // doesn't count as aborted, even with chunks unread.
    ~FakeHttpResponse() override {
        if (!_exchange->ended())
            _exchange->_abort("response dropped");
    }

    int status() const override { return _exchange->_answer.status; }
    QUrl url() const override { return _exchange->request.url; }
    const HttpHeaders& headers() const override { return _headers; }
    QCoro::Task<std::optional<QByteArray>> read() override {
        // The reading coroutine holds the exchange, so a read may outlive this response.
        ++_exchange->_reads;
        return FakeExchange::_read(_exchange);
    }

private:
    std::shared_ptr<FakeExchange> _exchange;
    HttpHeaders _headers;
};

class FakeHttpClient final : public HttpClient {
public:
    explicit FakeHttpClient(FakeHttp& transport) : _transport(transport) {}

    // Not a coroutine itself: a closed client throws from the call, and the exchange is recorded
    // before the head is awaited.
    QCoro::Task<std::unique_ptr<HttpResponse>> get(HttpRequest request) override {
        if (_closed)
            throw NetworkError("client closed");
        auto exchange = _transport._begin(std::move(request));
        _exchanges.push_back(exchange);
        return awaitHead(exchange);
    }

    void closeForcibly() override {
        // Repeated closes count once in clientsClosed().
        if (!_closed)
            ++_transport._clientsClosed;
        _closed = true;
        for (const auto& weak : _exchanges) {
            if (auto exchange = weak.lock())
                exchange->_abort("forced close");
        }
    }

private:
    // Static and holding the exchange, so a pending get() doesn't depend on the client staying
    // alive.
    static QCoro::Task<std::unique_ptr<HttpResponse>> awaitHead(
        std::shared_ptr<FakeExchange> exchange) {
        Completer<> head = exchange->_headArrived;
        co_await head;
        if (exchange->_headError)
            std::rethrow_exception(*exchange->_headError);
        co_return std::make_unique<FakeHttpResponse>(exchange);
    }

    FakeHttp& _transport;
    bool _closed = false;
    std::vector<std::weak_ptr<FakeExchange>> _exchanges;
};

void FakeHttp::script(const QUrl& url, FakeAnswer answer) {
    _scripts[url.toString()].push_back(std::move(answer));
}

HttpClientFactory FakeHttp::factory() {
    // Captures the transport by pointer, so it must outlive the factory and the clients made from
    // it.
    return [this]() -> std::unique_ptr<HttpClient> {
        ++_clientsMade;
        return std::make_unique<FakeHttpClient>(*this);
    };
}

std::shared_ptr<FakeExchange> FakeHttp::last() const {
    return _exchanges.empty() ? nullptr : _exchanges.back();
}

std::shared_ptr<FakeExchange> FakeHttp::_begin(HttpRequest request) {
    auto exchange = std::make_shared<FakeExchange>();
    exchange->request = std::move(request);
    exchange->at = _clock->now();
    _exchanges.push_back(exchange);
    // Without a queued script the default answer is used, whose kind is silent.
    FakeAnswer answer;
    auto script = _scripts.find(exchange->request.url.toString());
    if (script != _scripts.end() && !script->second.empty()) {
        answer = std::move(script->second.front());
        script->second.pop_front();
    }
    // Only silent requests need the time limit; the other kinds settle the head in respond()
    // below.
    if (answer.kind == FakeAnswer::Kind::silent && exchange->request.headTimeout) {
        // The exchange owns the timer, so a strong pointer in the callback would make a cycle.
        std::weak_ptr<FakeExchange> weak = exchange;
        exchange->_headTimer = _clock->after(*exchange->request.headTimeout, [weak] {
            auto alive = weak.lock();
            if (!alive || alive->_headSettled)
                return;
            alive->_headError = std::make_exception_ptr(TimeoutError("timeout"));
            alive->_settleHead();
        });
    }
    exchange->respond(std::move(answer));
    return exchange;
}

}  // namespace orvanta::testing
