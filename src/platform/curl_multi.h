#pragma once

#include <curl/curl.h>
#include <QSocketNotifier>
#include <QTimer>
#include <exception>
#include <map>
#include <memory>

namespace orvanta {

class CurlTransfer;

// Drives one libcurl multi handle from the Qt event loop: a socket notifier per socket curl
// watches and one single-shot timer for curl's time-outs. Multi functions are only called from
// the loop's own events, never from inside curl's callbacks, and finished transfers are
// collected after every action.
class CurlMulti {
public:
    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    void start(std::shared_ptr<CurlTransfer> transfer);
    // Takes the transfer out of the multi handle and ends it with `error`.
    void abort(CurlTransfer& transfer, std::exception_ptr error);
    void abortAll(std::exception_ptr error);

private:
    struct NotifierDeleter {
        void operator()(QSocketNotifier* notifier) const;
    };
    using Notifier = std::unique_ptr<QSocketNotifier, NotifierDeleter>;
    struct Watch {
        Notifier read;
        Notifier write;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void collectFinished();

    CURLM* _multi;
    QTimer _timer;
    std::map<curl_socket_t, Watch> _watches;
    std::map<CURL*, std::shared_ptr<CurlTransfer>> _transfers;
};

}  // namespace orvanta
