#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/dns.h"
#include "platform/errors.h"

namespace orvanta::testing {

// Answers lookups from a table, after the host's delay on the clock (below the caller's limit).
// A host set to fail() throws NetworkError of that kind; one set to hang() answers nothing and
// throws TimeoutError once the caller's limit has passed on the clock. An unknown host has no
// addresses.
class FakeResolver final : public HostResolver {
public:
    explicit FakeResolver(std::shared_ptr<Clock> clock) : _clock(std::move(clock)) {}

    void set(const QString& host, QList<QHostAddress> addresses, Millis delay = Millis(0));
    void fail(const QString& host, QString error, FailureKind kind = FailureKind::nameNotFound);
    void hang(const QString& host);

    QCoro::Task<QList<QHostAddress>> lookup(QString host, std::chrono::milliseconds limit) override;
    int lookups() const { return _lookups; }

private:
    struct Entry {
        QList<QHostAddress> addresses;
        std::optional<QString> error;
        FailureKind kind = FailureKind::broken;
        bool hangs = false;
        Millis delay{0};
    };
    std::shared_ptr<Clock> _clock;
    std::map<QString, Entry> _hosts;
    int _lookups = 0;
};

// Probes succeed for addresses set to answer, fail at once for those set to refuse, and time out
// on the clock for every other address.
class FakeTcpProbe final : public TcpProbe {
public:
    explicit FakeTcpProbe(std::shared_ptr<Clock> clock) : _clock(std::move(clock)) {}

    // A probe of `address` succeeds after `delay` (with none, without waiting for the clock).
    void answer(const QHostAddress& address, Millis delay = Millis(0));
    void refuse(const QHostAddress& address);

    QCoro::Task<> probe(QHostAddress address, quint16 port,
                        std::chrono::milliseconds limit) override;

    struct Probe {
        QHostAddress address;
        quint16 port;
    };
    const std::vector<Probe>& probes() const { return _probes; }

private:
    std::shared_ptr<Clock> _clock;
    std::map<QString, std::optional<Millis>> _outcomes;  // none: refused
    std::vector<Probe> _probes;
};

}  // namespace orvanta::testing
