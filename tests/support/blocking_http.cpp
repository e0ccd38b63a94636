/*
 * Performs one HTTP GET with basic authentication through libcurl and holds the calling thread
 * until the transfer ends or the limit runs out. The handle lives for a single call, so no
 * connection or credentials carry over to the next. Only a failed transfer throws: an error status
 * such as 404 is returned with its body like any other answer.
 */
#include "support/blocking_http.h"

#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace orvanta::testing {

namespace {

// libcurl may deliver a body in several pieces, so each is appended. Returning any count other
// than the one received would make it abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

}  // namespace

BlockingResponse blockingGet(const QUrl& url, const QString& user, const QString& password,
                             std::chrono::milliseconds limit) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw std::runtime_error("curl_easy_init failed");
    const QByteArray address = url.toEncoded();
    const QByteArray name = user.toUtf8();
    const QByteArray secret = password.toUtf8();
    BlockingResponse response;
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, name.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, secret.constData());
    // curl_easy_setopt is variadic and reads a long here, so the argument needs the cast.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, long(limit.count()));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole test
    // process.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        // The URL carries no secret: credentials travel in the header only.
        throw std::runtime_error("GET " + url.toString().toStdString() + ": " +
                                 curl_easy_strerror(result));
    }
    // libcurl writes a long through this pointer, so the status field must keep that type.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace orvanta::testing
