/*
 * Connects libcurl's multi-socket interface to Qt events. Through callbacks curl says which
 * sockets and which time-out it wants watched; the notifiers and the timer report back through one
 * function, which lets curl work and then collects the transfers that ended. A map from easy
 * handle to transfer keeps each transfer alive while curl uses its handle, and an entry is removed
 * before its transfer is ended.
 */
#include "platform/curl_multi.h"

#include "platform/curl_transfer.h"
#include "platform/errors.h"

namespace orvanta {

void CurlMulti::NotifierDeleter::operator()(QSocketNotifier* notifier) const {
    // May run inside the notifier's own signal: unregister now, free on a later pass.
    notifier->setEnabled(false);
    notifier->deleteLater();
}

CurlMulti::CurlMulti() : _multi(curl_multi_init()) {
    if (!_multi)
        throw std::bad_alloc();
    curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
    _timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT stands in for a socket and tells curl that its time-out has run out.
    QObject::connect(&_timer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti() {
    // The easy handles have to leave the multi handle before it is cleaned up, and the watches
    // have to outlast the cleanup because its callbacks still use them.
    abortAll(std::make_exception_ptr(NetworkError("HTTP client destroyed")));
    curl_multi_cleanup(_multi);  // may still report sockets to onSocket
    _timer.stop();
    // Deletes the notifiers directly: the deleter's deferred deletion needs another loop pass,
    // which a program shutting down may not make.
    for (auto& [socket, watch] : _watches) {
        delete watch.read.release();
        delete watch.write.release();
    }
}

void CurlMulti::start(std::shared_ptr<CurlTransfer> transfer) {
    CURL* easy = transfer->easy();
    _transfers.emplace(easy, transfer);
    transfer->attach(this);
    const CURLMcode code = curl_multi_add_handle(_multi, easy);
    // The failure ends the transfer instead of being thrown here, so the caller meets it when
    // awaiting the head.
    if (code != CURLM_OK) {
        _transfers.erase(easy);
        transfer->finish(CURLE_FAILED_INIT, curl_multi_strerror(code));
    }
}

void CurlMulti::abort(CurlTransfer& transfer, std::exception_ptr error) {
    auto found = _transfers.find(transfer.easy());
    if (found == _transfers.end())
        return;
    // The map entry may be the last owner, and the transfer is still needed for the two calls
    // below.
    auto keep = found->second;
    _transfers.erase(found);
    curl_multi_remove_handle(_multi, keep->easy());
    keep->fail(std::move(error));
}

void CurlMulti::abortAll(std::exception_ptr error) {
    // Empties the map first, so the loop walks a list of its own and an abort() arriving meanwhile
    // finds nothing to end twice.
    auto transfers = std::exchange(_transfers, {});
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(_multi, easy);
        transfer->fail(error);
    }
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlMulti*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long timeoutMs, void* self) {
    auto& timer = static_cast<CurlMulti*>(self)->_timer;
    // curl passes -1 to say that it wants no timer.
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(static_cast<int>(timeoutMs));  // 0 runs on the next loop pass, not in here
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
        _watches.erase(socket);
        return;
    }
    // Brings the notifiers in line with curl's wish. A change from CURL_POLL_IN to
    // CURL_POLL_INOUT, for example, keeps the read notifier and adds one for writing.
    auto& watch = _watches[socket];
    const auto update = [&](Notifier& notifier, bool wanted, QSocketNotifier::Type type,
                            int event) {
        if (!wanted) {
            notifier.reset();
            return;
        }
        if (notifier)
            return;
        notifier.reset(new QSocketNotifier(socket, type));
        QObject::connect(notifier.get(), &QSocketNotifier::activated,
                         [this, socket, event] { act(socket, event); });
    };
    update(watch.read, what == CURL_POLL_IN || what == CURL_POLL_INOUT, QSocketNotifier::Read,
           CURL_CSELECT_IN);
    update(watch.write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, QSocketNotifier::Write,
           CURL_CSELECT_OUT);
}

void CurlMulti::act(curl_socket_t socket, int events) {
    int running = 0;
    // curl requires the running count as an output, but finished transfers are found through its
    // messages instead.
    curl_multi_socket_action(_multi, socket, events, &running);
    collectFinished();
}

void CurlMulti::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Both values are copied out now, because the message does not survive
        // curl_multi_remove_handle().
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        auto found = _transfers.find(easy);
        if (found == _transfers.end())
            continue;
        auto transfer = found->second;
        _transfers.erase(found);
        curl_multi_remove_handle(_multi, easy);
        transfer->finish(result);
    }
}

}  // namespace orvanta
