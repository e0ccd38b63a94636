/*
 * Plays back scripted outcomes for name lookups and TCP probes, keyed by host name and by address
 * text. Setting an outcome again replaces the earlier one. Waiting is done on the injected clock,
 * so delays and time limits pass as that clock does.
 */
#include "support/fake_dns.h"

#include "platform/errors.h"

namespace orvanta::testing {

void FakeResolver::set(const QString& host, QList<QHostAddress> addresses, Millis delay) {
    _hosts[host] = Entry{std::move(addresses), std::nullopt, FailureKind::broken, false, delay};
}

void FakeResolver::fail(const QString& host, QString error, FailureKind kind) {
    _hosts[host] = Entry{{}, std::move(error), kind};
}

void FakeResolver::hang(const QString& host) {
    _hosts[host] = Entry{{}, std::nullopt, FailureKind::broken, true};
}

QCoro::Task<QList<QHostAddress>> FakeResolver::lookup(QString host,
                                                      std::chrono::milliseconds limit) {
    ++_lookups;
    // Copied before any wait, so changing the table meanwhile doesn't affect a lookup under way.
    // An unknown host gets the default entry and returns an empty list.
    const Entry entry = _hosts.count(host) ? _hosts.at(host) : Entry{};
    if (entry.error)
        throw NetworkError(entry.error->toStdString(), entry.kind);
    if (entry.hangs) {
        // The local pointer keeps the clock alive while the coroutine sleeps, even if the resolver
        // is destroyed.
        auto clock = _clock;
        co_await clock->sleep(limit);
        throw TimeoutError("timeout");
    }
    if (entry.delay > Millis(0)) {
        auto clock = _clock;
        co_await clock->sleep(entry.delay);
    }
    co_return entry.addresses;
}

void FakeTcpProbe::answer(const QHostAddress& address, Millis delay) {
    _outcomes[address.toString()] = delay;
}

void FakeTcpProbe::refuse(const QHostAddress& address) {
    _outcomes[address.toString()] = std::nullopt;
}

QCoro::Task<> FakeTcpProbe::probe(QHostAddress address, quint16 port,
                                  std::chrono::milliseconds limit) {
    _probes.push_back({address, port});
    auto clock = _clock;
    const auto found = _outcomes.find(address.toString());
    if (found == _outcomes.end()) {
        co_await clock->sleep(limit);
        throw TimeoutError("timeout");
    }
    if (!found->second)
        throw NetworkError("Connection refused");
    const Millis delay = *found->second;
    // A delay equal to the limit times out: with a limit of 300 ms, 299 succeeds after 299 ms,
    // while 300 throws after 300.
    if (delay >= limit) {
        co_await clock->sleep(limit);
        throw TimeoutError("timeout");
    }
    if (delay > Millis(0))
        co_await clock->sleep(delay);
}

}  // namespace orvanta::testing
