#pragma once

#include "platform/clock.h"
#include "platform/dns.h"

namespace orvanta {

// A TCP connect through QTcpSocket, closed again as soon as it is made.
class QtTcpProbe final : public TcpProbe {
public:
    explicit QtTcpProbe(Clock& clock) : _clock(clock) {}
    QCoro::Task<> probe(QHostAddress address, quint16 port,
                        std::chrono::milliseconds limit) override;

private:
    Clock& _clock;
};

}  // namespace orvanta
