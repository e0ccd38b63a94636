#pragma once

#include <memory>

#include "platform/http_client.h"

namespace orvanta {

class CurlMulti;

// The HTTP client on libcurl's multi-socket API, run by the Qt event loop of the calling
// thread. Responses outlive the client: once it is closed or destroyed they fail their reads.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    QCoro::Task<std::unique_ptr<HttpResponse>> get(HttpRequest request) override;
    void closeForcibly() override;

private:
    std::unique_ptr<CurlMulti> _multi;
    bool _closed = false;
};

}  // namespace orvanta
