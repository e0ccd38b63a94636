// Supervision of the running player: the 250 ms tick, player errors, and HLS reloading.

#include <QPointer>
#include <array>

#include "platform/detach.h"
#include "platform/diagnostics.h"
#include "player/player_failure.h"
#include "player/radio_handler.h"

namespace orvanta {

namespace {
constexpr int ticksPerStateLine = 20;
constexpr auto stallLimit = std::chrono::seconds(20);
constexpr double refillSpeed = 0.98;
constexpr double normalSpeed = 1.0;
// Below the target by more than this, the refill speed applies; within it the speed stays.
constexpr double refillBand = 1.0;
// Waits before each reload of an HLS player, by failed attempts; the last one repeats.
constexpr std::array<Millis, 5> reloadBackoff = {Millis(1000), Millis(2000), Millis(4000),
                                                 Millis(8000), Millis(10000)};

// Shortest decimal form that keeps at least one decimal: 12.5, 3.0, 0.98.
QString decimal(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains('.'))
        text += QStringLiteral(".0");
    return text;
}

QString seconds(std::chrono::milliseconds duration) {
    return decimal(duration.count() / 1000.0);
}
}  // namespace

void RadioHandler::_onPlaybackEvent(const PlaybackEvent& event) {
    _broadcast();
    // A stream that never ends on its own has failed when the player reaches its end; a live
    // playlist's end is left to the stall watch. The player's own state rules out a stale event.
    const auto completed = ProcessingState::completed;
    if (event.processingState == completed && _player->processingState() == completed && _source &&
        _source->endless())
        _onPlayerError(QStringLiteral("the stream ended"));
}

void RadioHandler::_onPosition(const std::shared_ptr<RadioSource>& source) {
    if (_loading)
        return;  // a slow load is neither a stall nor a reason to act
    const auto position = _player->position();
    source->updatePlayer(position);
    if (++_ticks % ticksPerStateLine == 0) {
        writeDiagnostic(QStringLiteral("[player] state=%1 playing=%2 pos=%3 buffered=%4 speed=%5")
                            .arg(processingStateName(_player->processingState()),
                                 _player->playing() ? "true" : "false", seconds(position),
                                 seconds(_player->bufferedPosition()), decimal(_player->speed())));
    }
    _watchSoundOutput(position);
    if (auto* playlist = source->playlist())
        _watchDirect(source, *playlist);
    else
        _steerRefill(*source);
}

void RadioHandler::_watchDirect(const std::shared_ptr<RadioSource>& source,
                                PlaylistSource& playlist) {
    const bool ready = _player->processingState() == ProcessingState::ready;
    playlist.playerState(ready && _player->playing());
    // Without a sound output the player is tried again on a schedule of its own.
    if (ready || playlist.reloadLoop().running || _interrupted || _soundOutputWait) {
        _notReadySince.reset();
        return;
    }
    const auto now = _clock.now();
    if (!_notReadySince)
        _notReadySince = now;
    if (now - *_notReadySince <= stallLimit)
        return;
    _notReadySince.reset();
    playlist.say({LogCode::hlsStalled, {}, Failure{FailureKind::timedOut}});
    if (source == _source)
        _reloadDirect(source);
}

void RadioHandler::_steerRefill(RadioSource& source) {
    const double reserve = source.reserve();
    const double target = _reserveTarget;
    const bool refill = _settings.refill();
    const double current = _player->speed();
    double wanted = current;
    if (refill && target > 0 && reserve < target - refillBand)
        wanted = refillSpeed;
    else if (reserve >= target || !refill)
        wanted = normalSpeed;
    if (wanted == current)
        return;
    detach(_player->setSpeed(wanted));
    _setSpeed(wanted);
    _addLog({wanted < normalSpeed ? LogCode::slowerRefill : LogCode::refillDone});
}

void RadioHandler::_onPlayerError(const QString& error) {
    if (!_source || _interrupted)
        return;
    if (noSoundOutput(error)) {
        _onNoSoundOutput(error);
    } else if (auto* playlist = _playlist()) {
        if (playlist->reloadLoop().running)
            return;
        playlist->say({LogCode::hlsPlayerError, {error}, playerFailure(error)});
        _reloadDirect(_source);
    } else {
        _addLog({LogCode::playerError, {error}, playerFailure(error)});
        _reconnectPlayer(_source);
    }
}

QCoro::Task<> RadioHandler::_reconnectPlayer(std::shared_ptr<RadioSource> engine) {
    if (!_loadedUri || _loading || _source != engine)
        co_return;
    QPointer self(this);
    std::optional<QString> failure;
    try {
        co_await _load(engine, *_loadedUri);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // No retry from here: the next player error starts the next attempt.
    if (self && failure && _source == engine)
        _addLog({LogCode::playerReconnectFailed, {*failure}});
}

QCoro::Task<> RadioHandler::_reloadDirect(std::shared_ptr<RadioSource> source) {
    // `source` keeps its playlist side alive for the whole loop.
    PlaylistSource& playlist = *source->playlist();
    auto& loop = playlist.reloadLoop();
    if (loop.running)
        co_return;  // the running loop serves this request too
    loop.running = true;
    QPointer self(this);
    const QUrl url = playlist.url();
    std::size_t attempt = 0;
    while (_source == source) {
        playlist.beginReloadPass();
        const Millis wait = reloadBackoff[std::min(attempt, reloadBackoff.size() - 1)];
        ++attempt;
        Completer<> wake;
        loop.wake = wake;
        co_await _clock.sleep(wait, wake);
        if (!self)
            co_return;
        loop.wake.reset();
        if (_source != source)
            break;
        std::optional<LogEvent> failure;
        try {
            co_await _load(source, url);
        } catch (const std::exception& error) {
            failure = LogEvent{LogCode::hlsReloadFailed,
                               {QString::fromUtf8(error.what())},
                               playbackFailure(error)};
        }
        if (!self)
            co_return;
        if (!failure)
            break;  // told to play; playerState() announces it
        playlist.say(*failure);
    }
    loop.running = false;
}

void RadioHandler::_wakeReload() {
    auto* playlist = _playlist();
    if (!playlist)
        return;
    auto& wake = playlist->reloadLoop().wake;
    if (wake && !wake->isCompleted())
        wake->complete();
}

void RadioHandler::_onConnectivity(const QStringList& kinds) {
    if (_connectivity == kinds)
        return;
    _connectivity = kinds;
    const bool online =
        std::any_of(kinds.begin(), kinds.end(), [](const QString& kind) { return kind != "none"; });
    auto* playlist = _playlist();
    if (!online || !playlist || playlist->isPlaying())
        return;
    playlist->say({LogCode::hlsNetworkBack});
    _wakeReload();
    _reloadDirect(_source);
}

}  // namespace orvanta
