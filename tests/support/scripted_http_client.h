#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <memory>

#include "platform/completer.h"
#include "platform/http_client.h"

namespace orvanta::testing {

// What a scripted URL answers.
struct ScriptedAnswer {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers{};
    QList<QByteArray> chunks{};  // the body, one read each
    bool bodyEnds = true;        // false: after the chunks, reads wait until the client is closed
    bool answers = true;         // false: get() waits until the client is closed
    std::exception_ptr error{};  // thrown by get() instead of answering
};

// A deterministic HTTP transport for unit tests: answers by exact URL text (unknown URLs fail
// with NetworkError), records every request, and fails what is pending when closed.
class ScriptedHttpClient final : public HttpClient {
public:
    struct Shared {
        QHash<QString, ScriptedAnswer> answers;
        QList<HttpRequest> requests;
        int clientsMade = 0;
        int clientsClosed = 0;
        int reads = 0;
    };

    explicit ScriptedHttpClient(std::shared_ptr<Shared> shared);

    // A factory whose clients all share `shared`.
    static HttpClientFactory factory(std::shared_ptr<Shared> shared);

    QCoro::Task<std::unique_ptr<HttpResponse>> get(HttpRequest request) override;
    void closeForcibly() override;

private:
    std::shared_ptr<Shared> _shared;
    Completer<> _closed;
};

}  // namespace orvanta::testing
