#pragma once

#include <curl/curl.h>
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "platform/completer.h"
#include "platform/http_client.h"

namespace orvanta {

class CurlMulti;

// One GET on a libcurl easy handle: collects the head of the final response (heads of
// redirects that curl follows are skipped) and buffers the body up to a limit, pausing the
// transfer while the reader is behind. Owned jointly by its multi handle (while running) and by
// the response handed to the caller.
class CurlTransfer : public std::enable_shared_from_this<CurlTransfer> {
public:
    // What the body buffer holds at most before the transfer pauses.
    static constexpr qsizetype bufferLimit = 256 * 1024;

    explicit CurlTransfer(const HttpRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return _easy; }
    void attach(CurlMulti* multi) { _multi = multi; }
    // Fails the transfer with TimeoutError("timeout") when its head has not come within `limit`.
    void startHeadLimit(std::chrono::milliseconds limit);
    // Called by the multi handle once curl is done with the transfer.
    void finish(CURLcode result, const char* detail = nullptr);
    void fail(std::exception_ptr error);
    // Ends a transfer still in progress with `error`.
    void abort(std::exception_ptr error);

    // Completes once the final response head has arrived; throws the transfer's error.
    Completer<> headArrived() const { return _head; }
    int status() const { return _status; }
    const QUrl& url() const { return _url; }
    const HttpHeaders& headers() const { return _headers; }
    QCoro::Task<std::optional<QByteArray>> read();

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    void headerLine(QByteArrayView line);
    void endOfHead();
    bool willFollow(long status) const;
    void completeHead();
    void wakeReader();

    CURL* _easy;
    CurlMulti* _multi = nullptr;  // none once finished
    curl_slist* _requestHeaders = nullptr;
    curl_slist* _connectTo = nullptr;
    curl_slist* _aliases = nullptr;
    char _errorText[CURL_ERROR_SIZE] = {};
    bool _follow;
    bool _atHeadStart = true;

    Completer<> _head;
    bool _headDone = false;
    int _status = 0;
    QUrl _url;
    HttpHeaders _headers;

    QByteArray _body;
    bool _paused = false;
    bool _finished = false;
    std::exception_ptr _error;
    std::optional<Completer<>> _reader;
};

}  // namespace orvanta
