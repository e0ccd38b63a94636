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

void RadioEngine::_popOldest() {
    _queuedSeconds -= _queue.front().duration();
    _queue.pop_front();
    // Keeps rounding from accumulating over hours of adding and subtracting.
    if (_queue.empty())
        _queuedSeconds = 0;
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
    _publish();
}

void RadioEngine::_enqueue(const AudioFrame& frame) {
    _queue.push_back(frame);
    _queuedSeconds += frame.duration();
    if (!frame.silent())
        _lastAudioFrame = frame;
    if (!_started)
        return;
    while (_queue.size() >= 2 && reserve() > _floor() + capAboveFloor)
        _popOldest();
}

void RadioEngine::_checkReady() {
    if (!_connectedAt || _queue.empty())
        return;
    const auto sinceConnected =
        std::chrono::duration_cast<Millis>(_services.clock->now() - *_connectedAt);
    const double elapsed = static_cast<double>(sinceConnected.count()) / 1000.0;
    const bool full = _queuedSeconds >= reserveTarget;
    const bool enough =
        elapsed >= earlyStartAfter && _queuedSeconds >= std::min(reserveTarget, earlyStartReserve);
    if (!full && !enough)
        return;

    // The oldest audio goes, so that playback starts as close to live as the target allows.
    while (!_queue.empty() && _queuedSeconds - _queue.front().duration() >= _floor())
        _popOldest();
    _started = true;
    _say({LogCode::startedWithReserve, {oneDecimal(_queuedSeconds)}});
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
    if (!request.range || *request.range == "bytes=0-") {
        _servedSeconds = 0;
        _playerSeconds = 0;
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
    while (!_queue.empty() && _servedSeconds - _playerSeconds < maxAhead) {
        const AudioFrame frame = _queue.front();
        _popOldest();
        _servedSeconds += frame.duration();
        if (!frame.bytes().isEmpty() && !_response->write(frame.bytes())) {
            _response = nullptr;
            return;
        }
    }
}

void RadioEngine::_guardAgainstRunningDry() {
    if (!_queue.empty() || _servedSeconds - _playerSeconds >= dryAhead)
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

void RadioEngine::dropExcess() {
    double dropped = 0;
    while (!_queue.empty() && reserve() - _queue.front().duration() >= _floor()) {
        dropped += _queue.front().duration();
        _popOldest();
    }
    if (dropped > reportedDrop)
        _say({LogCode::skippedExcess, {oneDecimal(dropped)}});
}

void RadioEngine::_publish() {
    if (_statsOut.closed())
        return;
    const double reserveSeconds = _started ? reserve() : _queuedSeconds;
    if (++_publishCount % publishesPerStatsLine == 0) {
        writeDiagnostic(QString("[stats] reserve=%1 connected=%2 reconnects=%3 lossless=%4 "
                                "gaps=%5 silence=%6 pos=%7")
                            .arg(oneDecimal(reserveSeconds), _connected ? "true" : "false",
                                 QString::number(_reconnects), QString::number(_losslessJoins),
                                 QString::number(_gapJoins), oneDecimal(_silenceSeconds),
                                 oneDecimal(_playerSeconds)));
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
    }));
}

}  // namespace orvanta
