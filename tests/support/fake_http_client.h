#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/completer.h"
#include "platform/http_client.h"

namespace orvanta::testing {

// How a scripted request is answered.
struct FakeAnswer {
    enum class Kind { refuse, respond, silent };
    Kind kind = Kind::silent;
    std::exception_ptr error;  // refuse: what get() throws
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::vector<QByteArray> chunks;  // delivered at once after the head
    bool ends = false;               // the body ends after `chunks`

    static FakeAnswer refuse(QString error);  // with a NetworkError
    static FakeAnswer refuse(std::exception_ptr error);
    // A head without a body that stays open: the test pushes chunks through the exchange.
    static FakeAnswer open(int status = 200, QList<std::pair<QByteArray, QByteArray>> headers = {});
    // A head and a complete body.
    static FakeAnswer body(int status, std::vector<QByteArray> chunks = {},
                           QList<std::pair<QByteArray, QByteArray>> headers = {});
    // The connection is made and the head never arrives.
    static FakeAnswer silent() { return {}; }
};

// One request as the client saw it, and the test's handle on its body.
class FakeExchange {
public:
    HttpRequest request;
    TimePoint at;  // when the request was made
    std::optional<QByteArray> header(QByteArrayView name) const;

    void push(QByteArray chunk);
    void end();
    void fail(QString error);
    // Answers a request that was left silent, as a scripted answer would have; true once a
    // head (or a refusal) has arrived.
    void respond(FakeAnswer answer);
    bool answered() const { return _headSettled; }
    // True once the body was aborted: forced close, or the response dropped by its reader.
    bool aborted() const { return _aborted; }
    bool ended() const { return _ended || _aborted || _error; }
    // How often the body was read.
    int reads() const { return _reads; }

private:
    friend class FakeHttp;
    friend class FakeHttpClient;
    friend class FakeHttpResponse;
    void _abort(QString error);
    void _settleHead();
    void _wakeReader();
    static QCoro::Task<std::optional<QByteArray>> _read(std::shared_ptr<FakeExchange> self);

    FakeAnswer _answer;
    std::optional<std::exception_ptr> _headError;
    bool _headSettled = false;
    Completer<> _headArrived;
    std::unique_ptr<Timer> _headTimer;
    std::deque<QByteArray> _chunks;
    bool _ended = false;
    bool _aborted = false;
    std::exception_ptr _error;
    std::optional<Completer<>> _readable;
    int _reads = 0;
};

// A scripted HTTP transport: answers are queued per URL and used in order, one per request; a
// request without a scripted answer stays silent (no head) until the request's head time limit
// runs out on the clock.
class FakeHttp {
public:
    explicit FakeHttp(std::shared_ptr<Clock> clock) : _clock(std::move(clock)) {}

    void script(const QUrl& url, FakeAnswer answer);
    HttpClientFactory factory();

    // Every request made through any client of this transport, oldest first.
    const std::vector<std::shared_ptr<FakeExchange>>& exchanges() const { return _exchanges; }
    std::shared_ptr<FakeExchange> last() const;
    int clientsMade() const { return _clientsMade; }
    int clientsClosed() const { return _clientsClosed; }

private:
    friend class FakeHttpClient;
    std::shared_ptr<FakeExchange> _begin(HttpRequest request);

    std::shared_ptr<Clock> _clock;
    std::map<QString, std::deque<FakeAnswer>> _scripts;
    std::vector<std::shared_ptr<FakeExchange>> _exchanges;
    int _clientsMade = 0;
    int _clientsClosed = 0;
};

}  // namespace orvanta::testing
