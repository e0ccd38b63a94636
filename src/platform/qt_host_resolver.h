#pragma once

#include "platform/clock.h"
#include "platform/dns.h"

namespace orvanta {

// Name lookup through QHostInfo (the system resolver, IPv4 and IPv6 addresses).
class QtHostResolver final : public HostResolver {
public:
    explicit QtHostResolver(Clock& clock) : _clock(clock) {}
    QCoro::Task<QList<QHostAddress>> lookup(QString host, std::chrono::milliseconds limit) override;

private:
    Clock& _clock;
};

}  // namespace orvanta
