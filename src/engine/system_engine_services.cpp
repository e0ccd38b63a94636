/*
 * Builds the set of real platform services the engine runs on. One SystemClock is shared by the
 * resolver, the probe and the loopback servers, while HTTP clients and loopback servers are made
 * anew on each call of their factories.
 */
#include <QRandomGenerator>

#include "engine/engine_services.h"
#include "platform/curl_http_client.h"
#include "platform/loopback_server.h"
#include "platform/qt_connectivity_monitor.h"
#include "platform/qt_host_resolver.h"
#include "platform/qt_tcp_probe.h"

namespace orvanta {

EngineServices systemEngineServices() {
    auto clock = std::make_shared<SystemClock>();
    // The resolver and the probe refer to the clock: each keeps it alive as long as it lives.
    std::shared_ptr<HostResolver> resolver(new QtHostResolver(*clock),
                                           [clock](HostResolver* resolver) { delete resolver; });
    std::shared_ptr<TcpProbe> probe(new QtTcpProbe(*clock),
                                    [clock](TcpProbe* probe) { delete probe; });
    // The clock is copied here, not moved: the loopback factory further down still captures it,
    // and the initializers run in order.
    return EngineServices{
        clock,
        [] { return std::make_unique<CurlHttpClient>(); },
        std::move(resolver),
        std::move(probe),
        std::make_shared<QtConnectivityMonitor>(),
        [clock] { return std::make_unique<LoopbackServer>(clock); },
        [](qsizetype count) {
            // The result lies in [0, count), so count must be at least 1.
            return static_cast<qsizetype>(
                QRandomGenerator::global()->bounded(static_cast<qint64>(count)));
        },
    };
}

}  // namespace orvanta
