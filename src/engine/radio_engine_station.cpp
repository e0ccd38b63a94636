// The station side of RadioEngine: the connection loop, server selection and what arrives on a
// station connection.

#include <algorithm>
#include <array>

#include "engine/icy.h"
#include "engine/radio_engine.h"
#include "platform/errors.h"
#include "platform/remote_text.h"

namespace orvanta {

namespace {

constexpr Millis connectLimit{4'000};
constexpr Millis lookupLimit{4'000};
constexpr Millis probeLimit{4'000};
// Also bounds the wait for the response head.
constexpr Millis noDataLimit{5'000};
constexpr std::array<int, 6> backoffSeconds{0, 1, 2, 4, 8, 10};

QString errorText(const std::exception& error) {
    return QString::fromStdString(error.what());
}

struct ProbeRace {
    Completer<std::optional<QHostAddress>> winner;
    qsizetype failuresLeft = 0;
};

QCoro::Task<> probeOne(std::shared_ptr<TcpProbe> probe, std::shared_ptr<ProbeRace> race,
                       QHostAddress address, quint16 port) {
    try {
        co_await probe->probe(address, port, probeLimit);
        race->winner.complete(address);
    } catch (const std::exception&) {
        if (--race->failuresLeft == 0)
            race->winner.complete(std::nullopt);
    }
}

// The first of `candidates` to accept a TCP connection; none when every probe failed. The
// probes that lose go on to their own end.
QCoro::Task<std::optional<QHostAddress>> firstAnswering(std::shared_ptr<TcpProbe> probe,
                                                        QList<QHostAddress> candidates,
                                                        quint16 port) {
    auto race = std::make_shared<ProbeRace>();
    race->failuresLeft = candidates.size();
    for (const QHostAddress& candidate : candidates)
        probeOne(probe, race, candidate, port);
    Completer<std::optional<QHostAddress>> winner = race->winner;
    co_return co_await winner;
}

}  // namespace

QCoro::Task<> RadioEngine::_connectLoop() {
    const Life life = _life;
    const auto clock = _services.clock;
    int attempt = 0;
    while (_running) {
        const std::uint64_t framesBefore = _stationFrames;
        try {
            co_await _connectOnce(attempt);
        } catch (const TimeoutError&) {
            if (life.expired())
                co_return;
            _say("Nema podataka 5 s, ponovno spajanje");
        } catch (const std::exception& error) {
            if (life.expired())
                co_return;
            if (_running)
                _say("Greška veze: " + errorText(error));
        }
        if (life.expired())
            co_return;
        _assembler.connectionEnded();
        _connected = false;
        if (!_running)
            break;

        ++_reconnects;
        // Only audio that reached the queue resets the back-off: a connection that brought
        // nothing past the join (only repeats, or bytes that are no audio) waits like one that
        // failed, so a station that sends a little and closes is not reconnected without end.
        if (_stationFrames != framesBefore)
            attempt = 0;
        else
            ++attempt;
        if (attempt >= 3 && attempt % 3 == 0 && _networkUp) {
            co_await _switchServerIfDown();
            if (life.expired() || !_running)
                co_return;
        }
        const int delay = backoffSeconds[std::min<std::size_t>(attempt, backoffSeconds.size() - 1)];
        const bool skip = std::exchange(_skipBackoff, false);
        if (delay == 0 || skip)
            continue;
        _wakeSignal.emplace();
        co_await clock->sleep(std::chrono::seconds(delay), *_wakeSignal);
        if (life.expired())
            co_return;
        _wakeSignal.reset();
    }
}

QCoro::Task<> RadioEngine::_connectOnce(int attempt) {
    const Life life = _life;
    const auto clock = _services.clock;
    co_await _pinServer();
    if (life.expired() || !_running)
        co_return;
    if (!_http)
        _http = _newClient();
    // Held for the whole attempt: _reconnectNow() may replace _http meanwhile.
    const std::shared_ptr<HttpClient> http = _http;
    const std::unique_ptr<HttpResponse> response = co_await http->get(_stationRequest());
    if (life.expired())
        co_return;
    if (response->status() != 200)
        throw HttpError("HTTP " + std::to_string(response->status()));
    const HttpHeaders& headers = response->headers();
    if (!_stationName) {
        if (const auto name = headers.value("icy-name"))
            _stationName = remoteName(QString::fromUtf8(*name));
    }
    const auto metaintHeader = headers.value("icy-metaint");
    const std::optional<int> metaint = metaintHeader ? parseMetaint(*metaintHeader) : std::nullopt;

    FrameSplitter splitter([this](AudioFrame frame) { _assembler.add(std::move(frame)); });
    std::optional<IcyStripper> stripper;
    if (metaint) {
        stripper.emplace(
            *metaint, [&splitter](QByteArrayView audio) { splitter.add(audio); },
            [this](const QString& title) { _onTitle(title); });
    }
    _connected = true;
    _connectedAt = clock->now();
    _assembler.newConnection();
    const QString host = _pinned ? _pinned->toString() : _uri.host();
    if (attempt > 0 || _reconnects > 0) {
        _say(QString("Ponovo spojeno (pokušaj %1, server %2)")
                 .arg(QString::number(attempt + 1), host));
    } else {
        _say("Spojeno na stanicu (server " + host + ")");
    }

    while (true) {
        const std::optional<QByteArray> chunk =
            co_await withTimeout(*clock, noDataLimit, response->read());
        if (life.expired())
            co_return;
        if (!chunk) {
            if (_running)
                _say("Stanica je zatvorila vezu");
            co_return;
        }
        if (!_running)
            co_return;
        if (stripper) {
            stripper->add(*chunk);
        } else {
            splitter.add(*chunk);
        }
        if (!_codec)
            _codec = splitter.codec();
    }
}

HttpRequest RadioEngine::_stationRequest() const {
    HttpRequest request;
    request.url = _uri;
    request.headers = {{"Icy-MetaData", "1"}, {"user-agent", "Lyrabox/0.1"}};
    request.connectTimeout = connectLimit;
    request.headTimeout = noDataLimit;
    if (_pinned)
        request.pin = PinnedAddress{_uri.host(), *_pinned};
    return request;
}

QCoro::Task<> RadioEngine::_pinServer() {
    const QString host = _uri.host();
    if (_pinned || !QHostAddress(host).isNull())
        co_return;
    const Life life = _life;
    const QList<QHostAddress> addresses = co_await _services.resolver->lookup(host, lookupLimit);
    if (life.expired())
        co_return;
    if (addresses.isEmpty())
        throw NetworkError("No address for " + host.toStdString());
    _pinned = addresses[_services.pick(addresses.size())];
}

std::shared_ptr<HttpClient> RadioEngine::_newClient() {
    return _services.newHttpClient();
}

quint16 RadioEngine::_stationPort() const {
    return static_cast<quint16>(_uri.port(_uri.scheme() == "https" ? 443 : 80));
}

QCoro::Task<> RadioEngine::_switchServerIfDown() {
    if (!_pinned)
        co_return;
    const Life life = _life;
    const QString pinned = _pinned->toString();
    QList<QHostAddress> addresses;
    try {
        addresses = co_await _services.resolver->lookup(_uri.host(), lookupLimit);
    } catch (const std::exception&) {
        if (life.expired())
            co_return;
        _say("Internet ne radi, ostajem na serveru " + pinned);
        co_return;
    }
    if (life.expired())
        co_return;
    QList<QHostAddress> candidates;
    for (const QHostAddress& address : addresses) {
        if (address.toString() != pinned)
            candidates.append(address);
    }
    if (candidates.isEmpty())
        co_return;
    for (qsizetype i = candidates.size() - 1; i > 0; --i)
        candidates.swapItemsAt(i, _services.pick(i + 1));

    const std::optional<QHostAddress> winner =
        co_await firstAnswering(_services.probe, candidates, _stationPort());
    if (life.expired() || !_running)
        co_return;
    if (!winner) {
        _say("Ni drugi serveri ne odgovaraju: internet ne radi, ostajem na serveru " + pinned);
        co_return;
    }
    _say("Server " + pinned + " ne odgovara, a " + winner->toString() + " radi: prelazim");
    _pinned = winner;
}

void RadioEngine::_reconnectNow() {
    if (!_running)
        return;
    if (_http)
        _http->closeForcibly();
    _http = _newClient();
    _skipBackoff = true;
    _wake();
}

void RadioEngine::_wake() {
    if (_wakeSignal && !_wakeSignal->isCompleted())
        _wakeSignal->complete();
}

void RadioEngine::_onNetworkChange(const QStringList& kinds) {
    _networkUp =
        std::any_of(kinds.begin(), kinds.end(), [](const QString& kind) { return kind != "none"; });
    _say("Mreža promijenjena: " + kinds.join(", "));
    if (_networkUp)
        _reconnectNow();
}

void RadioEngine::_onTitle(const QString& title) {
    std::optional<QString> next = title.trimmed();
    if (next->isEmpty() || *next == "-" || next == _stationName)
        next.reset();
    if (next == _title)
        return;
    _title = next;
    if (_title)
        _say("Pjesma: " + *_title);
}

void RadioEngine::_onJoin(const JoinResult& result) {
    if (!result.lossless) {
        ++_gapJoins;
        _say("Spojeno s prekidom: dio programa preskočen");
        return;
    }
    ++_losslessJoins;
    QString text = "Spojeno bez gubitka (ponovljeno " +
                   QString::number(result.repeatedSeconds, 'f', 1) + " s izbačeno";
    if (result.damagedFrames >= 1)
        text += QString(", %1 oštećenih okvira").arg(result.damagedFrames);
    _say(text + ")");
}

}  // namespace orvanta
