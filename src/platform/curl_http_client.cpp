/*
 * Turns a request into a running transfer and returns a response once the head has arrived. The
 * multi handle drives the transfer and the response reads from it; both share ownership, so a
 * response can outlive the client. Closing aborts whatever is still running and makes later
 * requests fail.
 */
#include "platform/curl_http_client.h"

#include "platform/curl_multi.h"
#include "platform/curl_transfer.h"
#include "platform/errors.h"

namespace orvanta {

namespace {

const char* const closedText = "Connection closed by force";

class CurlHttpResponse final : public HttpResponse {
public:
    explicit CurlHttpResponse(std::shared_ptr<CurlTransfer> transfer)
        : _transfer(std::move(transfer)) {}
    // Dropping a response stops its download; for a transfer that has already finished, the abort
    // changes nothing.
    ~CurlHttpResponse() override {
        _transfer->abort(std::make_exception_ptr(NetworkError("Response discarded")));
    }

    int status() const override { return _transfer->status(); }
    QUrl url() const override { return _transfer->url(); }
    const HttpHeaders& headers() const override { return _transfer->headers(); }
    QCoro::Task<std::optional<QByteArray>> read() override { return _transfer->read(); }

private:
    std::shared_ptr<CurlTransfer> _transfer;
};

}  // namespace

CurlHttpClient::CurlHttpClient() : _multi(std::make_unique<CurlMulti>()) {}

CurlHttpClient::~CurlHttpClient() {
    closeForcibly();
}

QCoro::Task<std::unique_ptr<HttpResponse>> CurlHttpClient::get(HttpRequest request) {
    if (_closed)
        throw NetworkError(closedText);
    const QString scheme = request.url.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        throw NetworkError("Scheme not allowed: " + scheme.toStdString());
    // This local pointer keeps the transfer alive during the wait below, even after the multi
    // handle has let go of it.
    auto transfer = std::make_shared<CurlTransfer>(request);
    _multi->start(transfer);
    if (request.headTimeout)
        transfer->startHeadLimit(*request.headTimeout);
    co_await transfer->headArrived();  // `this` may be gone from here on
    co_return std::make_unique<CurlHttpResponse>(std::move(transfer));
}

// May run twice, as when the destructor follows an explicit close: the flag has blocked new
// transfers, so the second pass finds none.
void CurlHttpClient::closeForcibly() {
    _closed = true;
    _multi->abortAll(std::make_exception_ptr(NetworkError(closedText)));
}

}  // namespace orvanta
