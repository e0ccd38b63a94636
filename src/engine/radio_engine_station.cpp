// The station side of RadioEngine: the connection loop, server selection and what arrives on a
// station connection.

#include <algorithm>
#include <stdexcept>

#include "engine/icy.h"
#include "engine/radio_engine.h"
#include "engine/retry_schedule.h"
#include "platform/errors.h"
#include "platform/remote_text.h"

namespace orvanta {

namespace {

constexpr Millis connectLimit{4'000};
constexpr Millis lookupLimit{4'000};
constexpr Millis probeLimit{4'000};
// Also bounds the wait for the response head.
constexpr Millis noDataLimit{5'000};
// A connection whose bytes yield no frame for this long or this many bytes, counted from its
// start and from each frame, carries no MP3 or AAC: reading on would only burn CPU.
constexpr Millis noAudioLimit{10'000};
constexpr qsizetype noAudioBytes = 1024 * 1024;

// Ends an attempt whose bytes are no audio the splitter can cut.
class NoAudioError final : public std::runtime_error {
public:
    NoAudioError() : std::runtime_error("no MP3 or AAC frames") {}
};

// Since when, and over how many bytes, a connection has yielded no frame.
class FrameDrought {
public:
    explicit FrameDrought(TimePoint start) : _since(start) {}

    void frame(TimePoint at) {
        _since = at;
        _bytes = 0;
    }
    void bytes(qsizetype count) { _bytes += count; }
    bool over(TimePoint now) const {
        return _bytes >= noAudioBytes || now - _since >= noAudioLimit;
    }
    // How long a wait for the next chunk may last before the drought is over; positive while
    // it is not.
    Millis timeLeft(TimePoint now) const {
        return std::chrono::ceil<Millis>(_since + noAudioLimit - now);
    }

private:
    TimePoint _since;
    qsizetype _bytes = 0;
};

QString errorText(const std::exception& error) {
    return QString::fromStdString(error.what());
}

// Refused, reset, no route, a connect time-out: the server was not reached. A TLS failure
// comes from a server that answered.
bool isConnectFailure(const std::exception& error) {
    return dynamic_cast<const NetworkError*>(&error) && !dynamic_cast<const TlsError*>(&error);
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
    RetrySchedule retries(_services.pick);
    // Said once per run of attempts without audio: the reconnect lines tell the rest.
    bool saidNoAudio = false;
    while (_running) {
        const std::uint64_t framesBefore = _stationFrames;
        bool noAudio = false;
        bool requesting = false;
        bool connectFailed = false;
        try {
            co_await _connectOnce(attempt, requesting);
        } catch (const NoAudioError&) {
            if (life.expired())
                co_return;
            noAudio = true;
            if (!std::exchange(saidNoAudio, true))
                _storm.say({LogCode::noAudio, {}, Failure{FailureKind::notAudio}});
        } catch (const TimeoutError& error) {
            if (life.expired())
                co_return;
            connectFailed = requesting;
            _storm.say({LogCode::noData, {}, _failureOf(error)});
        } catch (const std::exception& error) {
            if (life.expired())
                co_return;
            connectFailed = requesting && isConnectFailure(error);
            if (_running)
                _storm.say({LogCode::connectionError, {errorText(error)}, _failureOf(error)});
        }
        if (life.expired())
            co_return;
        _assembler.connectionEnded();
        _connected = false;
        if (!_running)
            break;

        ++_reconnects;
        const bool gotAudio = _stationFrames != framesBefore && !noAudio;
        // A connection the engine closed itself (a network change) says nothing of the station.
        const bool droppedAgain = _storm.ended(gotAudio && !_skipBackoff, clock->now());
        if (gotAudio)
            saidNoAudio = false;
        // Only audio that reached the queue resets the back-off, and not from a connection that
        // dropped again within seconds after another did: one that brought nothing past the join
        // (only repeats, or bytes that are no audio), or such a one, waits like one that failed,
        // so a station that sends a little and closes is not reconnected without end.
        if (gotAudio && !droppedAgain)
            attempt = 0;
        else
            ++attempt;
        if (attempt >= 3 && attempt % 3 == 0 && _networkUp) {
            co_await _switchServerIfDown();
            if (life.expired() || !_running)
                co_return;
        }
        const Millis delay = retries.next(attempt, connectFailed || droppedAgain, clock->now());
        const bool skip = std::exchange(_skipBackoff, false);
        if (delay == Millis(0) || skip)
            continue;
        _wakeSignal.emplace();
        co_await clock->sleep(delay, *_wakeSignal);
        if (life.expired())
            co_return;
        _wakeSignal.reset();
    }
}

QCoro::Task<> RadioEngine::_connectOnce(int attempt, bool& requesting) {
    const Life life = _life;
    const auto clock = _services.clock;
    co_await _pinServer();
    if (life.expired() || !_running)
        co_return;
    if (!_http)
        _http = _newClient();
    // Held for the whole attempt: _reconnectNow() may replace _http meanwhile.
    const std::shared_ptr<HttpClient> http = _http;
    requesting = true;
    const std::unique_ptr<HttpResponse> response = co_await http->get(_stationRequest());
    if (life.expired())
        co_return;
    requesting = false;
    if (response->status() != 200)
        throw HttpError::status(response->status());
    const HttpHeaders& headers = response->headers();
    if (!_stationName) {
        if (const auto name = headers.value("icy-name"))
            _stationName = remoteName(QString::fromUtf8(*name));
    }
    const auto metaintHeader = headers.value("icy-metaint");
    const std::optional<int> metaint = metaintHeader ? parseMetaint(*metaintHeader) : std::nullopt;

    FrameDrought drought(clock->now());
    // Frames the assembler drops as already heard are audio all the same.
    FrameSplitter splitter([this, &drought, clock](AudioFrame frame) {
        drought.frame(clock->now());
        _assembler.add(std::move(frame));
    });
    std::optional<IcyStripper> stripper;
    if (metaint) {
        stripper.emplace(
            *metaint, [&splitter](QByteArrayView audio) { splitter.add(audio); },
            [this](const QString& title) { _onTitle(title); });
    }
    _connected = true;
    _connectedAt = clock->now();
    _storm.connected(*_connectedAt);
    _assembler.newConnection();
    const QString host = _pinned ? _pinned->toString() : _uri.host();
    if (attempt > 0 || _reconnects > 0)
        _storm.say({LogCode::reconnected, {QString::number(attempt + 1), host}});
    else
        _storm.say({LogCode::connected, {host}});

    while (true) {
        const Millis droughtLeft = drought.timeLeft(clock->now());
        std::optional<QByteArray> chunk;
        try {
            chunk =
                co_await withTimeout(*clock, std::min(noDataLimit, droughtLeft), response->read());
        } catch (const TimeoutError&) {
            if (droughtLeft <= noDataLimit)
                throw NoAudioError();
            throw;
        }
        if (life.expired())
            co_return;
        if (!chunk) {
            if (_running)
                _storm.say({LogCode::stationClosed});
            co_return;
        }
        if (!_running)
            co_return;
        _storm.stillOpen(clock->now());
        drought.bytes(chunk->size());  // before the splitter: a frame in it starts a new count
        if (stripper) {
            stripper->add(*chunk);
        } else {
            splitter.add(*chunk);
        }
        if (!_codec)
            _codec = splitter.codec();
        if (drought.over(clock->now()))
            throw NoAudioError();
    }
}

HttpRequest RadioEngine::_stationRequest() const {
    HttpRequest request;
    request.url = _uri;
    request.headers = {{"Icy-MetaData", "1"}, {"user-agent", kUserAgent}};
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
        throw NetworkError("No address for " + host.toStdString(), FailureKind::nameNotFound);
    // Among several addresses some may not be reachable at all (an IPv6 route that is down is
    // common): the first to accept a connection wins, else the first in random order.
    const QList<QHostAddress> candidates = _inRandomOrder(addresses);
    std::optional<QHostAddress> answering;
    if (candidates.size() > 1) {
        answering = co_await firstAnswering(_services.probe, candidates, _stationPort());
        if (life.expired())
            co_return;
    }
    _pinned = answering.value_or(candidates.front());
}

QList<QHostAddress> RadioEngine::_inRandomOrder(QList<QHostAddress> addresses) const {
    QList<QHostAddress> ordered;
    while (!addresses.isEmpty())
        ordered.append(addresses.takeAt(_services.pick(addresses.size())));
    return ordered;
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
        _say({LogCode::lookupFailed, {pinned}});
        co_return;
    }
    if (life.expired())
        co_return;
    QList<QHostAddress> others;
    for (const QHostAddress& address : addresses) {
        if (address.toString() != pinned)
            others.append(address);
    }
    if (others.isEmpty())
        co_return;
    const QList<QHostAddress> candidates = _inRandomOrder(others);

    const std::optional<QHostAddress> winner =
        co_await firstAnswering(_services.probe, candidates, _stationPort());
    if (life.expired() || !_running)
        co_return;
    if (!winner) {
        _say({LogCode::noOtherServer, {pinned}});
        co_return;
    }
    _say({LogCode::switchedServer, {pinned, winner->toString()}});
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
    _say({LogCode::networkChanged, {kinds.join(", ")}});
    if (_networkUp)
        _reconnectNow();
}

// The title takes effect when the player reaches the next frame (_followTitle).
void RadioEngine::_onTitle(const QString& title) {
    std::optional<QString> next = title.trimmed();
    if (next->isEmpty() || *next == "-" || next == _stationName)
        next.reset();
    _buffer.markTitle(std::move(next));
}

void RadioEngine::_onJoin(const JoinResult& result) {
    if (!result.lossless) {
        ++_gapJoins;
        _storm.say({LogCode::joinedWithGap});
        return;
    }
    ++_losslessJoins;
    const QString repeated = QString::number(result.repeatedSeconds, 'f', 1);
    if (result.damagedFrames >= 1)
        _storm.say(
            {LogCode::joinedLosslessDamaged, {repeated, QString::number(result.damagedFrames)}});
    else
        _storm.say({LogCode::joinedLossless, {repeated}});
}

}  // namespace orvanta
