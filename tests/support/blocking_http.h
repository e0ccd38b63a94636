#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

namespace orvanta::testing {

struct BlockingResponse {
    long status = 0;
    QByteArray body;
};

// A GET with HTTP basic authentication that blocks the calling thread, for talking to servers in
// other processes (the Icecast admin interface) from a test. Not for servers on this thread's
// event loop, which could not answer while it blocks. Throws std::runtime_error when no answer
// comes within `limit`.
BlockingResponse blockingGet(const QUrl& url, const QString& user, const QString& password,
                             std::chrono::milliseconds limit = std::chrono::seconds(3));

}  // namespace orvanta::testing
