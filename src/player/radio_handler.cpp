// Construction and the start/stop lifecycle of a station.

#include "player/radio_handler.h"

#include <QPointer>
#include <QScopeGuard>

#include "platform/detach.h"
#include "platform/diagnostics.h"
#include "player/direct_stream.h"
#include "player/player_failure.h"

namespace orvanta {

namespace {
// Applies to each awaited step of a shutdown, not to the whole: three steps can take up to 9
// seconds.
constexpr Millis stepLimit(3000);
constexpr Millis tickPeriod(250);

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Resumes on a later pass of the event loop, so that what the caller does right after starting a
// shutdown (another start, a stop) is seen before the end of the shutdown is acted on.
QCoro::Task<> laterLoopPass() {
    // The lambda's copy and the local one share their state, so completing the copy resumes this
    // coroutine.
    Completer<> pass;
    postToLoop([pass]() mutable { pass.complete(); });
    co_await pass;
}
}  // namespace

RadioHandler::RadioHandler(StationStore& store, AppSettings& settings,
                           std::unique_ptr<AudioPlayer> player, PlaybackPlatform platform,
                           QObject* parent)
    : QObject(parent),
      _store(store),
      _settings(settings),
      _player(std::move(player)),
      _platform(platform),
      _clock(platform.clock) {
    // The first shutdown waits for the tail before it, so the chain has to begin with a completed
    // one.
    _shutdownTail.complete();
    _subscriptions.push_back(_player->playbackEvents().subscribe(
        [this](const PlaybackEvent& event) { _onPlaybackEvent(event); }));
    _subscriptions.push_back(
        _player->errors().subscribe([this](const QString& error) { _onPlayerError(error); }));
    _subscriptions.push_back(_platform.connectivity.subscribe(
        [this](const QStringList& kinds) { _onConnectivity(kinds); }));
    _subscriptions.push_back(_player->playingChanges().subscribe([this](bool) { _broadcast(); }));
    _listenToAudioSession();
    connect(&_store, &StationStore::changed, this, &RadioHandler::_onStationsChanged);
    // Restores the last station for display only; nothing plays until play() is called.
    _station = _store.byId(_store.last());
    _platform.media.setHandler([this](QString method, QVariant argument) {
        return _onMediaCall(std::move(method), std::move(argument));
    });
    connect(this, &RadioHandler::nowPlayingChanged, this, &RadioHandler::_updateMediaControls);
    connect(this, &RadioHandler::playingChanged, this, &RadioHandler::_updateMediaControls);
    connect(this, &RadioHandler::pausedChanged, this, &RadioHandler::_updateMediaControls);
    connect(&_settings, &AppSettings::volumeChanged, this, &RadioHandler::_applyVolume);
    // The signal covers later changes only, so the stored volume is applied once here.
    _applyVolume();
}

RadioHandler::~RadioHandler() {
    // The callback captures this, so it must be gone before the handler is.
    _platform.media.setHandler({});
}

QVariant RadioHandler::stationValue() const {
    return _station ? QVariant::fromValue(*_station) : QVariant();
}

QVariant RadioHandler::statsValue() const {
    return _stats ? QVariant::fromValue(*_stats) : QVariant();
}

QVariant RadioHandler::nowPlayingValue() const {
    return _nowPlaying ? QVariant::fromValue(*_nowPlaying) : QVariant();
}

// Claims playback for the caller and tells it, after the old station's shutdown, whether the claim
// still holds. If A starts as generation 1 and B as 2 while A waits, A compares 2 with 1, gets
// false and gives up; only B goes on. stop() raises the number as well and so cancels a waiting
// start.
QCoro::Task<bool> RadioHandler::_takeOver() {
    const int generation = ++_generation;
    _setPaused(false);
    // Counts as active while no source exists, so changing stations does not report a stop in
    // between.
    _starting = true;
    _broadcast(true);
    QPointer self(this);
    co_await _shutdown();
    co_return self&& _generation == generation;
}

QCoro::Task<> RadioHandler::playStation(Station station) {
    _setStation(station);
    _timeShiftSeconds = _settings.timeShiftMinutes() * 60.0;
    if (_store.byId(station.id()))  // a one-off link keeps the user's last station
        _store.setLast(station.id());
    const bool ours = co_await _takeOver();
    if (!ours)
        co_return;

    _publishNowPlaying(NowPlayingItem::forStation(station));
    _reserveTarget = _settings.reserveTarget();
    _addLog({LogCode::stationStart, {station.name(), QString::number(qRound(_reserveTarget))}});
    const QUrl url(station.url());
    std::shared_ptr<RadioSource> source;
    if (station.hls())
        source = std::make_shared<DirectStream>(_clock, url);
    else
        source = _platform.sources.createEngine(url, _reserveTarget, _timeShiftSeconds);
    co_await _run(std::move(source));
}

QCoro::Task<> RadioHandler::_run(std::shared_ptr<RadioSource> source) {
    QPointer self(this);
    // Set before _starting is cleared, so that one of the two is true throughout the handover.
    _source = source;
    _starting = false;
    emit sourceChanged();
    // The shutdown holds these until its turn on the chain, which may come after the handler has
    // been destroyed: a delivery in between must find out.
    _statsSubscription = source->stats().subscribe([self](const EngineStats& stats) {
        if (self)
            self->_onStats(stats);
    });
    _logSubscription = source->log().subscribe([self](const LogEvent& event) {
        if (self)
            self->_addLog(event, false);
    });
    _broadcast(true);

    // Kept for after the try block, since C++ allows no co_await inside a catch handler.
    std::optional<LogEvent> failure;  // the error's text and kind, its code still open
    try {
        const QUrl playerUrl = co_await source->start();
        if (!self || _source != source)
            co_return;  // whoever replaced it has stopped it
        // The timer holds the source weakly, so ticking does not prolong its life.
        std::weak_ptr<RadioSource> ticking = source;
        _notReadySince.reset();  // a stall of an earlier station must not count against this one
        _positionTimer = _clock.every(tickPeriod, [this, ticking] {
            if (auto current = ticking.lock())
                _onPosition(current);
        });
        co_await _load(source, playerUrl);
        if (!self)
            co_return;
        _broadcast();
    } catch (const std::exception& error) {
        failure = LogEvent{LogCode::cannotPlay, {errorText(error)}, playbackFailure(error)};
    }
    // A source that was replaced may fail because it was stopped; that error does not concern the
    // current station.
    if (!failure || !self || _source != source)
        co_return;
    // A playlist source is kept and loaded again through _reloadDirect(), whereas any other source
    // is shut down.
    if (auto* playlist = source->playlist()) {
        failure->code = LogCode::hlsLoadFailed;
        playlist->say(*failure);
        _reloadDirect(source);
        co_return;
    }
    _addLog(*failure);
    co_await _shutdown();
}

QCoro::Task<> RadioHandler::play() {
    // A paused station still has its source, so after resuming, the next check returns instead of
    // starting it anew.
    if (_paused)
        _resume();
    if (_source || _starting)
        co_return;
    // The current station comes first, then the stored last one, then the store's neighbour for no
    // station at offset 0. If none is found, nothing happens.
    auto target = _station ? _station : _store.byId(_store.last());
    if (!target)
        target = _store.neighbour(std::nullopt, 0);
    if (!target)
        co_return;
    co_await playStation(*target);
}

QCoro::Task<> RadioHandler::stop() {
    // Makes a start that is still waiting in _takeOver() find itself outdated.
    ++_generation;
    _starting = false;
    _interrupted = false;
    _setPaused(false);
    _addLog({LogCode::stopped});
    cancelSleepTimer();
    _endAlarm();
    co_await _shutdown();
}

QCoro::Task<> RadioHandler::skipToNext() {
    return _skip(+1);
}
QCoro::Task<> RadioHandler::skipToPrevious() {
    return _skip(-1);
}

QCoro::Task<> RadioHandler::_skip(int offset) {
    const auto from = _station ? std::optional<QString>(_station->id()) : std::nullopt;
    if (auto next = _store.neighbour(from, offset))
        co_await playStation(*next);
}

QCoro::Task<> RadioHandler::_shutdown() {
    auto source = std::exchange(_source, nullptr);
    if (source)
        emit sourceChanged();
    _positionTimer.reset();
    _endSoundOutputWait();
    auto stats = std::move(_statsSubscription);
    auto log = std::move(_logSubscription);
    std::optional<QCoro::Task<>> sourceStopped;
    if (source) {
        // Started now, awaited in turn on the chain; the frame keeps the source alive until its
        // stop has finished, however late that is.
        sourceStopped = [](std::shared_ptr<RadioSource> stopping) -> QCoro::Task<> {
            co_await stopping->stop();
        }(source);
    }
    Completer<> previous = _shutdownTail;
    Completer<> tail;
    _shutdownTail = tail;
    _runShutdown(previous, tail, std::move(stats), std::move(log), std::move(sourceStopped));
    co_await tail;
}

QCoro::Task<> RadioHandler::_runShutdown(Completer<> previous, Completer<> tail, Subscription stats,
                                         Subscription log,
                                         std::optional<QCoro::Task<>> sourceStopped) {
    QPointer self(this);
    // Also when the handler is destroyed meanwhile, so that no caller waits for ever.
    const auto done = qScopeGuard([tail]() mutable { tail.complete(); });
    co_await previous;
    co_await laterLoopPass();
    if (!self)
        co_return;
    stats.reset();
    log.reset();
    co_await _bounded(_player->stop());
    if (!self)
        co_return;
    co_await _bounded(_player->setSpeed(1.0));
    if (!self)
        co_return;
    // Also when another station starts next: the steering changes the speed only from what the
    // player runs at, so a stale 0.98 would stay on the card.
    _setSpeed(1.0);
    if (sourceStopped) {
        co_await _bounded(std::move(*sourceStopped));
        if (!self)
            co_return;
    }
    if (!_source && !_starting) {
        _setStats(std::nullopt);
        _broadcast();
    }
}

QCoro::Task<> RadioHandler::_bounded(QCoro::Task<> step) {
    try {
        co_await withTimeout(_clock, stepLimit, std::move(step));
    } catch (const std::exception&) {
        // A hanging or failing step must not hold up the steps after it.
    }
}

QCoro::Task<> RadioHandler::_load(std::shared_ptr<RadioSource> source, QUrl url) {
    _loadedUri = url;
    _loading = true;
    // Numbers the loads: if load 4 fails after load 5 began, 4 differs from 5 and _loading stays
    // true.
    const int load = ++_loads;
    const auto kind = source->playlist() ? MediaKind::hls : MediaKind::stream;
    QPointer self(this);
    try {
        co_await _player->load(url, kind);
    } catch (...) {
        // A load that a newer one replaced leaves that one under way.
        if (self && load == _loads)
            _loading = false;
        throw;
    }
    if (!self)
        co_return;
    _loading = false;
    // The source may have been replaced, or the user may have paused, while the stream was
    // opening; playing now would override that.
    if (_source != source || _paused)
        co_return;
    // The error stream reports a play that really fails.
    detach(_player->play());
}

void RadioHandler::_broadcast(bool loading) {
    const bool active = _source || _starting;
    const bool canPause = active && _timeShiftSeconds > 0;
    const bool playingChanges = std::exchange(_playing, active) != active;
    const bool canPauseChanges = std::exchange(_canPause, canPause) != canPause;
    // Both are set before either is announced: one media update carries them.
    if (playingChanges)
        emit playingChanged();
    if (canPauseChanges) {
        emit canPauseChanged();
        if (!playingChanges)
            _updateMediaControls();
    }
    auto state = TransportState::of(active, loading);
    if (state != _transportState) {
        _transportState = std::move(state);
        emit transportStateChanged();
    }
}

void RadioHandler::_onStats(const EngineStats& stats) {
    _setStats(stats);
    // Stats come in repeatedly, so the item is rebuilt only when the song title differs; a missing
    // title clears the artist.
    if (_nowPlaying && _nowPlaying->artist() != stats.title())
        _publishNowPlaying(_nowPlaying->withArtist(stats.title()));
}

void RadioHandler::_onStationsChanged() {
    // The alarm's station is looked up when the alarm rings; nothing to refresh here.
    if (!_station)
        return;
    const auto fresh = _store.byId(_station->id());
    if (!fresh) {
        _setStation(std::nullopt);
        if (_source || _starting)
            detach(stop());
        return;
    }
    // A changed link or HLS flag is kept for the next start (Play starts `_station`); what plays
    // goes on, as after a rename, rather than being cut by an edit.
    const bool renamed = fresh->name() != _station->name();
    _setStation(fresh);
    if (renamed && _nowPlaying && _nowPlaying->id() == fresh->id())
        _publishNowPlaying(_nowPlaying->withTitle(fresh->name()));
}

QStringList RadioHandler::logLines() const {
    QStringList lines;
    lines.reserve(_log.size());
    for (const LogEntry& entry : _log)
        lines << entry.consoleLine();
    return lines;
}

void RadioHandler::_addLog(LogEvent event, bool echo) {
    if (echo)
        writeDiagnostic(QStringLiteral("[radio] ") + consoleText(event));
    // Has to come before the append, which moves the event away.
    _followFailure(event);
    _log.append({_clock.localTime().toString(QStringLiteral("HH:mm:ss")), std::move(event)});
    // One entry is added per call, so removing one is enough to stay within the limit.
    if (_log.size() > maxLogLines)
        _log.removeFirst();
    emit logged(_log.last());
    emit logLinesChanged();
}

// An event with a failure sets the current one, the listed codes clear it, and other events leave
// it as it was. Without a connection the failure becomes noInternet, so a time-out while offline
// is not blamed on the station.
void RadioHandler::_followFailure(const LogEvent& event) {
    std::optional<Failure> failure = _failure;
    if (event.failure) {
        failure = _offline() ? Failure{FailureKind::noInternet} : *event.failure;
    } else {
        switch (event.code) {
            case LogCode::connected:
            case LogCode::reconnected:
            case LogCode::hlsPlaying:
            case LogCode::hlsPlayingAgain:
            case LogCode::stationStart:
            case LogCode::stopped:
                failure.reset();
                break;
            default:
                break;
        }
    }
    if (failure == _failure)
        return;
    _failure = failure;
    emit failureChanged();
}

bool RadioHandler::_offline() const {
    // Before the first connectivity report the answer is false. After it, an empty list or
    // {"none"} counts as offline, while {"none", "wifi"} does not.
    return _connectivity && std::none_of(_connectivity->begin(), _connectivity->end(),
                                         [](const QString& kind) { return kind != "none"; });
}

PlaylistSource* RadioHandler::_playlist() const {
    return _source ? _source->playlist() : nullptr;
}

// Like the setters below, it ignores an equal value and assigns before emitting, so slots run only
// on a real change and read the new value.
void RadioHandler::_setStation(std::optional<Station> station) {
    if (station == _station)
        return;
    _station = std::move(station);
    emit stationChanged();
}

void RadioHandler::_setStats(std::optional<EngineStats> stats) {
    if (stats == _stats)
        return;
    _stats = std::move(stats);
    emit statsChanged();
}

// Changes only the published value; the player's own speed is set separately.
void RadioHandler::_setSpeed(double speed) {
    if (speed == _speed)
        return;
    _speed = speed;
    emit speedChanged();
}

void RadioHandler::_setSleepUntil(std::optional<QDateTime> until) {
    if (until == _sleepUntil)
        return;
    _sleepUntil = std::move(until);
    emit sleepUntilChanged();
}

}  // namespace orvanta
