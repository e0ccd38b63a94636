#pragma once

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
};

// The real pieces: curl, the system resolver, QTcpSocket probes, QNetworkInformation, the
// loopback server, the system clock and random generator.
EngineServices systemEngineServices();

}  // namespace orvanta
