/*
 * Runs one HTTP GET on a curl easy handle and offers the outcome to coroutines in two steps, first
 * the head and then the body in chunks. The header callback gathers the lines of each response and
 * completes the head at the first response that is final. The body callback fills a buffer and
 * pauses curl when it is full; reading empties the buffer and resumes curl. However the transfer
 * ends, one function records the error, settles a head still open and wakes a waiting reader.
 */
#include "platform/curl_transfer.h"

#include <QTimer>
#include <cerrno>

#include "platform/curl_multi.h"
#include "platform/errors.h"

namespace orvanta {

namespace {

// Some streaming servers begin their reply with this line instead of an HTTP version; registered
// as an alias, it makes curl accept the reply as a 200.
constexpr const char* icyStatusLine = "ICY 200 OK";

// A failed connect by the system's reason: curl says "Couldn't connect" for all of them.
FailureKind connectFailure(long osErrno) {
    switch (osErrno) {
        case ECONNREFUSED:
            return FailureKind::refused;
        case ENETUNREACH:
        case ENETDOWN:
        case EHOSTUNREACH:
            return FailureKind::noInternet;
        case ETIMEDOUT:
            return FailureKind::timedOut;
        default:
            return FailureKind::broken;
    }
}

// Prefers the detailed text and falls back to curl's general one when the detail is null or empty.
// The code picks the exception type, and for a failed connect the system's errno picks the kind:
// CURLE_COULDNT_CONNECT with ECONNREFUSED becomes a NetworkError of kind refused.
std::exception_ptr curlError(CURLcode code, const char* detail, long osErrno) {
    const std::string text = detail && *detail ? detail : curl_easy_strerror(code);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return std::make_exception_ptr(NetworkError(text, FailureKind::nameNotFound));
        case CURLE_COULDNT_CONNECT:
            return std::make_exception_ptr(NetworkError(text, connectFailure(osErrno)));
        case CURLE_OPERATION_TIMEDOUT:
            return std::make_exception_ptr(NetworkError(text, FailureKind::timedOut));
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return std::make_exception_ptr(TlsError(text));
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_BAD_CONTENT_ENCODING:
            return std::make_exception_ptr(HttpError(text));
        default:
            return std::make_exception_ptr(NetworkError(text));
    }
}

QByteArray requestHeaderLine(const QByteArray& name, const QByteArray& value) {
    // curl sends "Name;" for a header with an empty value; "Name:" would remove it.
    return value.isEmpty() ? name + ';' : name + ": " + value;
}

QByteArray connectToEntry(const PinnedAddress& pin) {
    // An IPv6 address needs brackets, because its own colons would otherwise be read as the
    // separators of the entry.
    const QByteArray address = pin.address.protocol() == QAbstractSocket::IPv6Protocol
                                   ? '[' + pin.address.toString().toLatin1() + ']'
                                   : pin.address.toString().toLatin1();
    // HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT; empty ports keep the URL's port.
    // curl compares it with the host of the URL it was given, which is in ACE form.
    return QUrl::toAce(pin.host) + "::" + address + ':';
}

}  // namespace

CurlTransfer::CurlTransfer(const HttpRequest& request)
    : _easy(curl_easy_init()), _follow(request.maxRedirects > 0) {
    if (!_easy)
        throw std::bad_alloc();
    const QByteArray url = request.url.toEncoded();
    // curl copies strings such as this URL, but not the error buffer or the lists set below, which
    // therefore are members and stay until the handle is cleaned up.
    curl_easy_setopt(_easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText);
    curl_easy_setopt(_easy, CURLOPT_PROXY, "");  // the program takes nothing from the environment
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl require that the certificate names the host being contacted.
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    // With maxRedirects 0 a 3xx reply is handed out as the response itself. With 3, three
    // redirects are followed and a fourth ends the transfer with CURLE_TOO_MANY_REDIRECTS, which
    // becomes an HttpError.
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, _follow ? 1L : 0L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));

    _aliases = curl_slist_append(nullptr, icyStatusLine);
    curl_easy_setopt(_easy, CURLOPT_HTTP200ALIASES, _aliases);
    for (const auto& [name, value] : request.headers)
        _requestHeaders =
            curl_slist_append(_requestHeaders, requestHeaderLine(name, value).constData());
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _requestHeaders);
    if (request.pin) {
        _connectTo = curl_slist_append(nullptr, connectToEntry(*request.pin).constData());
        curl_easy_setopt(_easy, CURLOPT_CONNECT_TO, _connectTo);
    }

    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first, since it still refers to the lists freed after it.
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_requestHeaders);
    curl_slist_free_all(_connectTo);
    curl_slist_free_all(_aliases);
}

// Limits only the wait for the head: once that is done the timer has no effect, so a long stream
// is not cut off. The weak pointer keeps a pending timer from prolonging the transfer's life.
void CurlTransfer::startHeadLimit(std::chrono::milliseconds limit) {
    std::weak_ptr<CurlTransfer> weak = weak_from_this();
    QTimer::singleShot(limit, [weak] {
        auto transfer = weak.lock();
        if (transfer && !transfer->_headDone)
            transfer->abort(std::make_exception_ptr(TimeoutError("timeout")));
    });
}

// Translates curl's result into an ending: CURLE_OK gives a null error, which readers see as a
// normal end of the body. Without a detail from the caller, the text curl left in _errorText is
// used.
void CurlTransfer::finish(CURLcode result, const char* detail) {
    long osErrno = 0;
    curl_easy_getinfo(_easy, CURLINFO_OS_ERRNO, &osErrno);
    fail(result == CURLE_OK ? nullptr : curlError(result, detail ? detail : _errorText, osErrno));
}

// The first ending wins; a later one, such as the abort from a response's destructor after a full
// download, changes nothing. Clearing _multi marks the transfer as detached, so later aborts come
// straight here.
void CurlTransfer::fail(std::exception_ptr error) {
    if (_finished)
        return;
    _finished = true;
    _multi = nullptr;
    _error = std::move(error);
    if (!_headDone) {
        if (_error) {
            _headDone = true;
            _head.fail(_error);
        } else {
            completeHead();  // the last head curl saw, e.g. a redirect it did not follow
        }
    }
    wakeReader();
}

// While attached, the transfer has to be ended through the multi handle, which takes the easy
// handle away from curl and then calls fail().
void CurlTransfer::abort(std::exception_ptr error) {
    if (_multi)
        _multi->abort(*this, std::move(error));
    else
        fail(std::move(error));
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->headerLine(QByteArrayView(data, size * count));
    // Any other count would make curl abort the transfer, so skipped lines are reported as
    // consumed too.
    return size * count;
}

void CurlTransfer::headerLine(QByteArrayView line) {
    if (_headDone)
        return;  // trailers
    // Has to come before the trimming, which would remove the leading blank that marks a
    // continuation.
    if (!_atHeadStart && !line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        return;  // obsolete line folding: the continuation is dropped
    line = line.trimmed();
    if (line.isEmpty()) {
        endOfHead();
        return;
    }
    if (_atHeadStart) {  // a status line: a new response (after a redirect or 1xx) begins
        _atHeadStart = false;
        _headers = HttpHeaders();
        return;
    }
    // Only the first colon splits the line, so a value such as "a:b" keeps its own. Lines without
    // a colon or without a name are skipped.
    const auto colon = line.indexOf(':');
    if (colon <= 0)
        return;
    _headers.append(line.first(colon).trimmed().toByteArray(),
                    line.sliced(colon + 1).trimmed().toByteArray());
}

// Runs at the blank line after the headers and decides whether this head is the final one. With
// redirects on, a 302 with a Location is passed over and the 200 after it completes the head; a
// 302 without a Location completes it at once. Interim 1xx heads are passed over as well.
void CurlTransfer::endOfHead() {
    _atHeadStart = true;
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || willFollow(status))
        return;
    completeHead();
}

// Status and URL are stored before the head is settled, so they are in place when the waiter
// resumes. The URL is the one reached after redirects.
void CurlTransfer::completeHead() {
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _status = static_cast<int>(status);
    char* effective = nullptr;
    curl_easy_getinfo(_easy, CURLINFO_EFFECTIVE_URL, &effective);
    _url = QUrl::fromEncoded(effective ? QByteArray(effective) : QByteArray());
    _headDone = true;
    _head.complete();
}

// Has to predict what curl does next. If it returns true and curl stops there after all, the head
// stays open until fail() settles it.
bool CurlTransfer::willFollow(long status) const {
    // curl follows every 3xx that names a Location
    if (!_follow || status < 300 || status >= 400)
        return false;
    for (const auto& [name, value] : _headers.all())
        if (name.compare("location", Qt::CaseInsensitive) == 0 && !value.isEmpty())
            return true;
    return false;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    // Checked before appending, so the buffer can pass the limit by part of a piece: with a limit
    // of 100 bytes, 90 held and 20 arriving make 110, and the next piece pauses curl.
    if (transfer->_body.size() >= bufferLimit) {
        transfer->_paused = true;
        return CURL_WRITEFUNC_PAUSE;  // curl keeps this piece and offers it again on resume
    }
    transfer->_body.append(data, static_cast<qsizetype>(size * count));
    transfer->wakeReader();
    return size * count;
}

void CurlTransfer::wakeReader() {
    if (!_reader)
        return;
    // The completer is taken out before it is settled, so the next read that has to wait creates a
    // fresh one.
    auto reader = std::move(*_reader);
    _reader.reset();
    reader.complete();
}

// Hands out buffered bytes before it looks at the ending, so data that arrived ahead of an error
// is still delivered. An empty optional means the body ended normally.
QCoro::Task<std::optional<QByteArray>> CurlTransfer::read() {
    // Keeps the transfer alive while this read is suspended, even if the response is destroyed
    // meanwhile.
    auto self = shared_from_this();
    while (true) {
        if (!_body.isEmpty()) {
            // The buffer is emptied and _paused cleared before curl resumes, because resuming can
            // call onBody() right away: a full buffer would pause it again, and a flag cleared
            // afterwards would hide a new pause. A finished transfer is not resumed, as curl no
            // longer drives it.
            QByteArray chunk = std::exchange(_body, {});
            if (_paused && !_finished) {
                _paused = false;
                curl_easy_pause(_easy, CURLPAUSE_CONT);  // may deliver into _body at once
            }
            co_return chunk;
        }
        if (_finished) {
            if (_error)
                std::rethrow_exception(_error);
            co_return std::nullopt;
        }
        if (!_reader)
            _reader.emplace();  // shared, so an abandoned read is woken too
        // This copy shares its state with _reader, which wakeReader() resets. After waking, the
        // loop checks again, since another read may have taken the chunk.
        auto arrived = *_reader;
        co_await arrived;
    }
}

}  // namespace orvanta
