/*
 * Sets the engine up, runs its start and shutdown, and passes the player's position on to the
 * buffer. start() binds the loopback server, subscribes to network changes, begins the tick and
 * the connection loop, then waits on `_ready`, which a tick completes once enough audio is queued.
 * stop() and the destructor fail `_ready` instead, so a start() still waiting ends with
 * StoppedError. A stopped engine cannot be started again.
 */
#include "engine/radio_engine.h"

#include "platform/diagnostics.h"
#include "platform/errors.h"
#include "platform/unguessable_token.h"

namespace orvanta {

namespace {

constexpr Millis tickInterval{100};
// Each of the closings of stop() is waited for this long at most.
constexpr Millis closingLimit{2'000};

QCoro::Task<> ignoringFailure(Clock& clock, QCoro::Task<> closing) {
    try {
        co_await withTimeout(clock, closingLimit, std::move(closing));
    } catch (const std::exception&) {
    }
}

QCoro::Task<> nothingToClose() {
    co_return;
}

}  // namespace

RadioEngine::RadioEngine(QUrl uri, double reserveTarget, EngineServices services,
                         double timeShiftSeconds)
    : reserveTarget(reserveTarget),
      timeShiftSeconds(timeShiftSeconds),
      _services(std::move(services)),
      _uri(std::move(uri)),
      _token(unguessableToken()),
      _assembler(
          [this](const AudioFrame& frame) {
              // Counts station audio only: the silence fed during a dropout goes to _enqueue
              // directly.
              ++_stationFrames;
              _enqueue(frame);
          },
          [this](const JoinResult& result) { _onJoin(result); }) {}

RadioEngine::~RadioEngine() {
    // Without a stop(): end what would otherwise wait for an engine that is gone.
    _running = false;
    _ready.fail(std::make_exception_ptr(StoppedError()));
    if (_http)
        _http->closeForcibly();
    _wake();
}

QCoro::Task<QUrl> RadioEngine::start() {
    if (_stopped)
        throw StoppedError();
    _running = true;
    const Life life = _life;
    _server = _services.newStreamServer();
    const quint16 port = co_await _server->listen();
    // Tested before `_stopped`, which is a member and gone with the engine.
    if (life.expired())
        throw StoppedError();
    if (_stopped) {
        // stop() came while the server was being bound: release it, begin nothing more.
        co_await ignoringFailure(*_services.clock, _server->close());
        throw StoppedError();
    }
    _port = port;
    // The first report only describes the state at subscription time.
    _connectivitySub =
        _services.connectivity->subscribe([this, first = true](const QStringList& kinds) mutable {
            if (std::exchange(first, false))
                return;
            _onNetworkChange(kinds);
        });
    _ticker = _services.clock->every(tickInterval, [this] { _tick(); });
    _connectLoop();
    // A local copy, so the wait does not depend on the engine's member staying alive.
    Completer<QUrl> ready = _ready;
    co_return co_await ready;
}

QCoro::Task<> RadioEngine::stop() {
    if (_stopped)
        co_return;
    // Set before the first suspension, so a second stop() returns at once, without waiting for the
    // closings.
    _stopped = true;
    _running = false;
    _ready.fail(std::make_exception_ptr(StoppedError()));
    _endCaptures();
    _ticker.reset();
    if (_http)
        _http->closeForcibly();
    _wake();

    _connectivitySub.reset();
    // QCoro tasks run as soon as they are called, so both closings are under way before either is
    // awaited.
    QCoro::Task<> serverClosing = _server ? _server->close() : nothingToClose();
    const auto response = std::exchange(_response, nullptr);
    QCoro::Task<> responseClosing = response ? response->close() : nothingToClose();
    const Life life = _life;
    // Held locally because the engine may be destroyed during the waits below.
    const auto clock = _services.clock;
    co_await ignoringFailure(*clock, std::move(serverClosing));
    co_await ignoringFailure(*clock, std::move(responseClosing));
    if (life.expired())
        co_return;
    _statsOut.close();
    _logOut.close();
}

double RadioEngine::reserve() const {
    // With 130 s ahead of the listener and a delay of 120 s, the reserve is 10 s.
    return std::max(0.0, _buffer.reserve() - _delay);
}

void RadioEngine::updatePlayer(std::chrono::milliseconds position) {
    // Goes first: the recording and the title both read the reached frame that this moves.
    _buffer.setPlayer(static_cast<double>(position.count()) / 1000.0);
    _advanceRecording();
    _followTitle();
}

void RadioEngine::_say(LogEvent event) {
    writeDiagnostic("[engine] " + consoleText(event));
    if (!_logOut.closed())
        _logOut.publish(std::move(event));
}

Failure RadioEngine::_failureOf(const std::exception& error) const {
    return _networkUp ? failureOf(error) : Failure{FailureKind::noInternet};
}

}  // namespace orvanta
