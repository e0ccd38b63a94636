#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <chrono>

namespace orvanta {

// Name lookup that returns every address of a host.
class HostResolver {
public:
    virtual ~HostResolver() = default;
    // All addresses of `host`, possibly none. Throws NetworkError when the lookup fails and
    // TimeoutError when it takes longer than `limit`.
    virtual QCoro::Task<QList<QHostAddress>> lookup(QString host,
                                                    std::chrono::milliseconds limit) = 0;
};

// A plain TCP connect that is closed again at once: does anything listen there?
class TcpProbe {
public:
    virtual ~TcpProbe() = default;
    // Completes when a connection was made. Throws NetworkError when it was refused or failed,
    // TimeoutError when it took longer than `limit`.
    virtual QCoro::Task<> probe(QHostAddress address, quint16 port,
                                std::chrono::milliseconds limit) = 0;
};

}  // namespace orvanta
