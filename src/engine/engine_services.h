#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/dns.h"
#include "platform/http_client.h"
#include "platform/stream_server.h"

namespace orvanta {

// What a RadioEngine needs from the world. One set serves every engine of the process.
struct EngineServices {
    std::shared_ptr<Clock> clock;
    HttpClientFactory newHttpClient;
    std::shared_ptr<HostResolver> resolver;
    std::shared_ptr<TcpProbe> probe;
    std::shared_ptr<ConnectivityMonitor> connectivity;
    StreamServerFactory newStreamServer;
    // A uniformly chosen index in [0, count); count is at least 1.
    std::function<qsizetype(qsizetype count)> pick;
    // The diagnostic output, one line per call, without the line break.
    std::function<void(const QString& line)> diagnostic;
};

}  // namespace orvanta
