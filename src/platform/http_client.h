#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/version.h"

namespace orvanta {

// Response headers in arrival order; names compare case-insensitively.
class HttpHeaders {
public:
    void append(QByteArray name, QByteArray value);
    // The header's value; none when absent. Throws HttpError when the name occurs more than once.
    std::optional<QByteArray> value(QByteArrayView name) const;
    const QList<std::pair<QByteArray, QByteArray>>& all() const { return _all; }

private:
    QList<std::pair<QByteArray, QByteArray>> _all;
};

// Connections to `host` go to `address`, while the URL, the Host header, TLS SNI and the
// certificate check keep the host name. Other hosts (after a redirect) resolve by name. `host`
// may be in Unicode (as QUrl::host() gives it) or in ACE form.
struct PinnedAddress {
    QString host;
    QHostAddress address;
};

// What the program calls itself in every request it makes.
inline const QByteArray kUserAgent = "Orvanta/" ORVANTA_VERSION;

struct HttpRequest {
    QUrl url;
    // Sent as given, the user agent among them ("user-agent").
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds connectTimeout{4000};
    // Bounds the wait for the response head; none waits as long as the server keeps the
    // connection open. Runs out with TimeoutError.
    std::optional<std::chrono::milliseconds> headTimeout;
    int maxRedirects = 5;
    std::optional<PinnedAddress> pin;
};

// A response whose head has arrived. Destroying it aborts the transfer.
class HttpResponse {
public:
    virtual ~HttpResponse() = default;
    virtual int status() const = 0;
    // The URL that answered, after redirects.
    virtual QUrl url() const = 0;
    virtual const HttpHeaders& headers() const = 0;
    // The next piece of the body; none once the body has ended. Throws NetworkError on a read
    // error or a forced close. One read at a time; callers bound the wait themselves.
    virtual QCoro::Task<std::optional<QByteArray>> read() = 0;
};

// An HTTP client limited to http and https (also across redirects), with TLS verified and
// SHOUTcast's "ICY 200 OK" taken as status 200.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends a GET without a body; completes once the response head has arrived (any status).
    // Throws NetworkError (TlsError) when no connection could be made, including a connect that
    // took longer than the request's limit, or a scheme other than http and https (also as a
    // redirect target); HttpError after too many redirects or on a malformed HTTP answer;
    // TimeoutError("timeout") when the request's head time-out runs out.
    virtual QCoro::Task<std::unique_ptr<HttpResponse>> get(HttpRequest request) = 0;
    // Aborts every request and body in progress at once; they fail with NetworkError. Requests
    // made afterwards fail too.
    virtual void closeForcibly() = 0;
};

using HttpClientFactory = std::function<std::unique_ptr<HttpClient>()>;

}  // namespace orvanta
