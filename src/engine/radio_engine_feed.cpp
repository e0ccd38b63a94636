// The player side of RadioEngine: the queue, readiness, the loopback feed, silence, trimming and
// statistics.

#include "engine/radio_engine.h"
#include "platform/diagnostics.h"

namespace orvanta {

namespace {

// Never more than this far ahead of the player: the rest of the reserve stays queued, where it
// is counted, trimmed and survives a reconnection of the player.
constexpr double maxAhead = 4.0;
// Delay behind live allowed above the floor, e.g. while the player is paused or away.
constexpr double capAboveFloor = 120.0;
// Before the target is reached, playback starts this long after the connection...
constexpr double earlyStartAfter = 1.5;
// ...with at least this much queued (or the target, when smaller).
constexpr double earlyStartReserve = 5.0;
// Silence keeps about this much audio in the player while nothing is queued...
constexpr double dryAhead = 1.0;
// ...and is fed in steps of at least this length.
constexpr double silenceStep = 0.5;
// dropExcess only reports trims longer than this.
constexpr double reportedDrop = 0.5;
constexpr int publishesPerStatsLine = 50;
// The buffer's byte bound per second it may hold: 320 kbit/s, the highest usual station rate.
// The bytes counted include each frame's bookkeeping and the title marks, so a 320 kbit/s
// station keeps about 93 % of the time-shift and the memory stays within the bound.
constexpr double maxBytesPerSecond = 40'000;

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// Ends an older player connection; a failure to close it changes nothing.
QCoro::Task<> closeQuietly(std::shared_ptr<StreamResponse> response) {
    try {
        co_await response->close();
    } catch (const std::exception&) {
    }
}

}  // namespace

double RadioEngine::_floor() const {
    return std::max(reserveTarget, 2.0);
}

void RadioEngine::_tick() {
    if (!_running)
        return;
    if (_started) {
        _guardAgainstRunningDry();
        _serve();
    } else {
        _checkReady();
    }
    _countPause();
    // Nobody is ahead of live: a dropout that used up the reserve uses up the delay as well.
    _delay = std::min(_delay, _buffer.reserve());
    _publish();
}

void RadioEngine::_enqueue(const AudioFrame& frame) {
    _buffer.append(frame);
    if (!frame.silent())
        _lastAudioFrame = frame;
    _advanceCaptures();
    if (_started)
        _trim();
}

void RadioEngine::_trim() {
    // The reserve may grow this far ahead of the listener while paused or away: the time-shift,
    // and never less than before there was one.
    const double bufferLimit = _floor() + std::max(capAboveFloor, timeShiftSeconds);
    const auto bytesLimit = static_cast<qsizetype>(bufferLimit * maxBytesPerSecond);
    while (_buffer.size() >= 2) {
        const double oldest = _buffer.oldest().duration();
        const bool behindListener = _buffer.historySeconds() >= oldest;
        const bool oldHistory = behindListener && _buffer.historySeconds() > timeShiftSeconds;
        const bool overLimit = _buffer.seconds() > bufferLimit || _buffer.bytes() > bytesLimit;
        if (!oldHistory && !overLimit)
            return;
        if (!behindListener && _paused && !std::exchange(_saidPausedPast, true)) {
            _say({LogCode::pausedPastHistory});
        }
        // Audio the listener has yet to hear goes: pushed on, they are that much less behind.
        _countPause();
        const double listener = _buffer.listenerTime();
        _popOldest();
        _delay = std::max(0.0, _delay - (_buffer.listenerTime() - listener));
    }
}

void RadioEngine::_checkReady() {
    if (!_connectedAt || _buffer.empty())
        return;
    const auto sinceConnected =
        std::chrono::duration_cast<Millis>(_services.clock->now() - *_connectedAt);
    const double elapsed = static_cast<double>(sinceConnected.count()) / 1000.0;
    const double queued = _buffer.queuedSeconds();
    const bool full = queued >= reserveTarget;
    const bool enough =
        elapsed >= earlyStartAfter && queued >= std::min(reserveTarget, earlyStartReserve);
    if (!full && !enough)
        return;

    // The oldest audio goes, so that playback starts as close to live as the target allows.
    while (!_buffer.empty() && _buffer.queuedSeconds() - _buffer.oldest().duration() >= _floor())
        _buffer.popOldest();
    _started = true;
    _say({LogCode::startedWithReserve, {oneDecimal(_buffer.queuedSeconds())}});
    // The player picks its demuxer by the name at the end.
    const QString path = "/" + _token + "/stream." + (_codec == Codec::aac ? "aac" : "mp3");
    _server->onRequest(path.toLatin1(),
                       [this](StreamRequest request) { _onPlayerRequest(std::move(request)); });
    _ready.complete(QUrl("http://127.0.0.1:" + QString::number(_port) + path));
}

void RadioEngine::_onPlayerRequest(StreamRequest request) {
    if (request.range)
        _say({LogCode::playerConnectedRange, {QString::fromLatin1(*request.range)}});
    else
        _say({LogCode::playerConnected});
    // Only the newest player connection is fed.
    if (_response)
        closeQuietly(std::exchange(_response, nullptr));

    request.response->setContentType(_codec == Codec::aac ? "audio/aac" : "audio/mpeg");
    _response = request.response;
    // Any other range is the same continuation of the buffer.
    if (!request.range || *request.range == "bytes=0-") {
        _buffer.beginConnection();
        _followTitle();
    }
    const StreamResponse* current = _response.get();
    _response->whenDone([this, life = Life(_life), current] {
        if (!life.expired() && _response.get() == current)
            _response = nullptr;
    });
}

void RadioEngine::_serve() {
    if (!_response)
        return;
    while (_buffer.hasUnserved() && _buffer.servedSeconds() - _buffer.playerSeconds() < maxAhead) {
        const AudioFrame frame = _buffer.nextToServe();
        _buffer.served();
        if (!frame.bytes().isEmpty() && !_response->write(frame.bytes())) {
            _response = nullptr;
            return;
        }
    }
}

void RadioEngine::_guardAgainstRunningDry() {
    if (_buffer.hasUnserved() || _buffer.servedSeconds() - _buffer.playerSeconds() >= dryAhead)
        return;
    if (!_lastAudioFrame)
        return;
    const std::optional<AudioFrame> silence = silentFrameLike(*_lastAudioFrame);
    if (!silence)
        return;
    double added = 0;
    while (added < silenceStep) {
        _enqueue(*silence);
        added += silence->duration();
    }
    _silenceSeconds += added;
}

void RadioEngine::_countPause() {
    if (!_paused)
        return;
    const TimePoint now = _services.clock->now();
    _delay += std::chrono::duration<double>(now - _pauseCountedTo).count();
    _pauseCountedTo = now;
}

void RadioEngine::_moveListener(std::uint64_t frame) {
    const double from = _buffer.listenerTime();
    _buffer.jumpTo(frame);
    _delay = std::max(0.0, _delay + from - _buffer.listenerTime());
}

void RadioEngine::_keepPlace() {
    // The frame the player is in plays again from its start.
    const std::uint64_t reached = _buffer.reached();
    _moveListener(_buffer.jump().value_or(reached > _buffer.firstNumber() ? reached - 1 : reached));
}

void RadioEngine::dropExcess() {
    // The interruption grew the reserve; the listener's own pause goes on.
    if (_paused)
        return;
    const std::uint64_t target = _buffer.frameAt(_buffer.liveTime() - _floor() - _delay);
    const double dropped = _buffer.startOf(target) - _buffer.listenerTime();
    if (dropped <= 0)
        return;
    // Without the listener's moves the radio would be trimmed alike: the delay stays.
    _buffer.jumpTo(target);
    if (dropped > reportedDrop)
        _say({LogCode::skippedExcess, {oneDecimal(dropped)}});
}

void RadioEngine::pause() {
    if (_paused)
        return;
    _keepPlace();
    _paused = true;
    _pauseCountedTo = _services.clock->now();
    _saidPausedPast = false;
}

void RadioEngine::resume() {
    _countPause();
    _keepPlace();  // a player reconnected meanwhile took the kept place: its frame is the place
    _paused = false;
}

void RadioEngine::back(double seconds) {
    _countPause();
    _paused = false;
    _moveListener(_buffer.frameAt(_buffer.listenerTime() - seconds));
}

void RadioEngine::toLive() {
    _countPause();
    _paused = false;
    _buffer.jumpTo(_buffer.frameAt(_buffer.listenerTime() + _delay));
    _delay = 0;
}

void RadioEngine::_followTitle() {
    const std::optional<QString>& title = _buffer.title();
    if (title == _title)
        return;
    _title = title;
    if (_title)
        _say({LogCode::song, {*_title}});
}

void RadioEngine::_publish() {
    if (_statsOut.closed())
        return;
    const double reserveSeconds = _started ? reserve() : _buffer.queuedSeconds();
    if (++_publishCount % publishesPerStatsLine == 0) {
        writeDiagnostic(QString("[stats] reserve=%1 connected=%2 reconnects=%3 lossless=%4 "
                                "gaps=%5 silence=%6 pos=%7")
                            .arg(oneDecimal(reserveSeconds), _connected ? "true" : "false",
                                 QString::number(_reconnects), QString::number(_losslessJoins),
                                 QString::number(_gapJoins), oneDecimal(_silenceSeconds),
                                 oneDecimal(_buffer.playerSeconds())));
    }
    _statsOut.publish(EngineStats({
        .reserveSeconds = reserveSeconds,
        .connected = _connected,
        .started = _started,
        .reconnects = _reconnects,
        .losslessJoins = _losslessJoins,
        .gapJoins = _gapJoins,
        .silenceSeconds = _silenceSeconds,
        .codec = _codec,
        .title = _title,
        .stationName = _stationName,
        .direct = false,
        .historySeconds = _buffer.historySeconds(),
        .behindLiveSeconds = _delay,
    }));
}

}  // namespace orvanta
