#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <optional>

#include "engine/engine_stats.h"
#include "engine/log_event.h"
#include "platform/audio_session.h"
#include "platform/clock.h"
#include "platform/completer.h"
#include "platform/connectivity.h"
#include "platform/method_channel.h"
#include "player/audio_player.h"
#include "player/now_playing_item.h"
#include "player/source_factory.h"
#include "player/transport_state.h"
#include "settings/app_settings.h"
#include "stations/station_store.h"

namespace orvanta {

// What the handler uses of the platform; all of it outlives the handler.
struct PlaybackPlatform {
    Clock& clock;
    SourceFactory& sources;
    ConnectivityMonitor& connectivity;
    AudioSession& audioSession;
    MethodChannel& media;  // "radio/media": "update" out, "button" in
    MethodChannel& locks;  // "radio/locks": "snooze" and "alarmDone" out
};

// The one playback controller. It owns the audio player and the active source (a stream engine,
// or a DirectStream for HLS stations), knows the current station, and publishes what the screens
// and the media controls show as properties.
//
// State rules. Idle: no source, not starting. Starting: `_starting` set while the previous source
// is shut down. Active: `_source` set (connecting, playing, reloading or paused by an
// interruption). `playing` is true in Starting and Active. Every continuation after a suspension
// re-checks its cause: `_generation` once after the shutdown wait of a start, and the identity of
// `_source` everywhere else. Shutdowns run one after another on `_shutdownTail`, each step bounded
// to 3 s, so two sources never feed the player at once and a hanging one delays by seconds only.
class RadioHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant station READ stationValue NOTIFY stationChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool canPause READ canPause NOTIFY canPauseChanged)
    Q_PROPERTY(QVariant stats READ statsValue NOTIFY statsChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QStringList logLines READ logLines NOTIFY logLinesChanged)
    Q_PROPERTY(QVariant sleepUntil READ sleepUntilValue NOTIFY sleepUntilChanged)
    Q_PROPERTY(bool alarmRinging READ alarmRinging NOTIFY alarmRingingChanged)
    Q_PROPERTY(bool alarmFallback READ alarmFallback NOTIFY alarmFallbackChanged)
    Q_PROPERTY(QVariant snoozedUntil READ snoozedUntilValue NOTIFY snoozedUntilChanged)
    Q_PROPERTY(QVariant nowPlaying READ nowPlayingValue NOTIFY nowPlayingChanged)
    Q_PROPERTY(TransportState transportState READ transportState NOTIFY transportStateChanged)
    Q_PROPERTY(bool soundOutputMissing READ soundOutputMissing NOTIFY soundOutputMissingChanged)

public:
    static constexpr int maxLogLines = 200;

    RadioHandler(StationStore& store, AppSettings& settings, std::unique_ptr<AudioPlayer> player,
                 PlaybackPlatform platform, QObject* parent = nullptr);
    ~RadioHandler() override;

    const std::optional<Station>& station() const { return _station; }
    bool playing() const { return _playing; }
    // Paused by the listener: the station stays connected (`playing` stays true).
    bool paused() const { return _paused; }
    // A station plays with the time-shift on (as it was at its start): pause applies. Without
    // it a live radio has no pause, only stop.
    bool canPause() const { return _canPause; }
    const std::optional<EngineStats>& stats() const { return _stats; }
    double speed() const { return _speed; }
    // The event log in its console text, oldest line first.
    QStringList logLines() const;
    // The event log, oldest entry first, at most maxLogLines.
    const QList<LogEntry>& log() const { return _log; }
    // Why the current source has not connected yet, or lost its connection: the failure of its
    // latest attempt, kept until a connection succeeds, the next start or a stop. Without a
    // network it is the missing internet, whatever the attempt met.
    const std::optional<Failure>& failure() const { return _failure; }
    const std::optional<QDateTime>& sleepUntil() const { return _sleepUntil; }
    bool alarmRinging() const { return _alarmRinging; }
    bool alarmFallback() const { return _alarmFallback; }
    // The end of a snooze the alarm service took, until it rings again or that time has come.
    const std::optional<QDateTime>& snoozedUntil() const { return _snoozedUntil; }
    const std::optional<NowPlayingItem>& nowPlaying() const { return _nowPlaying; }
    const TransportState& transportState() const { return _transportState; }
    // The player finds no sound output (no sound server, no sound card) and tries it again now
    // and then, while the source goes on; until the player plays, the next start or a stop.
    bool soundOutputMissing() const { return _soundOutputWait.has_value(); }

    QVariant stationValue() const;
    QVariant statsValue() const;
    QVariant sleepUntilValue() const { return _sleepUntil ? QVariant(*_sleepUntil) : QVariant(); }
    QVariant snoozedUntilValue() const {
        return _snoozedUntil ? QVariant(*_snoozedUntil) : QVariant();
    }
    QVariant nowPlayingValue() const;

    // The active source; none when idle or starting.
    const std::shared_ptr<RadioSource>& source() const { return _source; }

    // Starts `station`; completes when the start has finished or was abandoned for a later one.
    Q_INVOKABLE QCoro::Task<> playStation(orvanta::Station station);
    // Starts the current station, else the last one, else the first; nothing while one is on.
    Q_INVOKABLE QCoro::Task<> play();
    // Stops everything; completes after the shutdown.
    Q_INVOKABLE QCoro::Task<> stop();
    Q_INVOKABLE QCoro::Task<> skipToNext();
    // Pauses the player; an engine keeps receiving into its history. play() goes on from there.
    // Nothing unless canPause().
    void pause();
    // Moves within the engine's history and plays: `seconds` further back, or to live.
    void back(double seconds);
    void toLive();
    Q_INVOKABLE QCoro::Task<> skipToPrevious();

    // Stops playback after `duration`, fading the volume out over its last 30 s.
    void startSleepTimer(std::chrono::milliseconds duration);
    Q_INVOKABLE void startSleepTimerMinutes(int minutes);
    Q_INVOKABLE void cancelSleepTimer();
    // Stops the ringing alarm and asks the alarm service to ring again in 10 minutes.
    Q_INVOKABLE QCoro::Task<> snoozeAlarm();
    // The alarm service's entry: the alarm rings. The alarm's station plays (`alarmStation`, else
    // the last, else the first) with the volume rising from 0.3 to 1.0 over 60 s; the built-in
    // tone rings instead when `fallback` is set, when there is no station, or when the station
    // does not play 20 s after the ring began. Nobody answering for 30 min stops it. Nothing
    // while it rings already.
    void alarmRings(bool fallback);
    // A line of another part of the playback (the song recorder) for the event log.
    void note(LogEvent event) { _addLog(std::move(event)); }

signals:
    void stationChanged();
    void playingChanged();
    void pausedChanged();
    void canPauseChanged();
    void statsChanged();
    void speedChanged();
    void logLinesChanged();
    // One entry was added to the log (the oldest may have gone), before logLinesChanged.
    void logged(const orvanta::LogEntry& entry);
    void failureChanged();
    void sleepUntilChanged();
    void alarmRingingChanged();
    void alarmFallbackChanged();
    void snoozedUntilChanged();
    void nowPlayingChanged();  // on every publication, also of an equal item
    void transportStateChanged();
    void soundOutputMissingChanged();
    // source() is another one, before it has started.
    void sourceChanged();

private:
    // Lifecycle (radio_handler.cpp).
    QCoro::Task<> _skip(int offset);
    // Marks a start and shuts the current source down for it; false when a later start or a stop
    // came meanwhile (or the handler is gone), which then owns what happens.
    QCoro::Task<bool> _takeOver();
    // Starts `source` as the active one and loads the player with it.
    QCoro::Task<> _run(std::shared_ptr<RadioSource> source);
    QCoro::Task<> _shutdown();
    QCoro::Task<> _runShutdown(Completer<> previous, Completer<> tail, Subscription stats,
                               Subscription log, std::optional<QCoro::Task<>> sourceStopped);
    QCoro::Task<> _bounded(QCoro::Task<> step);
    QCoro::Task<> _load(std::shared_ptr<RadioSource> source, QUrl url);
    void _broadcast(bool loading = false);
    // Time-shift (radio_handler_time_shift.cpp).
    void _resume();
    // The engine learns where the player is at this moment, so that a move counts from there.
    void _reportPosition();
    // Loads the player afresh from the engine's read position, after a move in its history.
    void _playFromHistory(std::shared_ptr<RadioSource> engine);
    void _setPaused(bool paused);
    void _onStats(const EngineStats& stats);
    void _onStationsChanged();
    void _addLog(LogEvent event, bool echo = true);
    // Keeps `failure` up to date with an event of the active source or of the handler.
    void _followFailure(const LogEvent& event);
    bool _offline() const;

    // Supervision and HLS recovery (radio_handler_supervision.cpp).
    void _onPlaybackEvent(const PlaybackEvent& event);
    void _onPosition(const std::shared_ptr<RadioSource>& source);
    void _watchDirect(const std::shared_ptr<RadioSource>& source, PlaylistSource& playlist);
    void _steerRefill(RadioSource& source);
    void _onPlayerError(const QString& error);
    QCoro::Task<> _reconnectPlayer(std::shared_ptr<RadioSource> engine);
    QCoro::Task<> _reloadDirect(std::shared_ptr<RadioSource> source);
    void _wakeReload();
    void _onConnectivity(const QStringList& kinds);

    // A missing sound output (radio_handler_sound_output.cpp).
    void _onNoSoundOutput(const QString& error);
    void _watchSoundOutput(std::chrono::milliseconds position);
    void _endSoundOutputWait();

    // Sleep timer and alarm (radio_handler_sleep_alarm.cpp).
    void _sleepTick();
    std::optional<Station> _alarmTarget() const;
    void _riseAlarmVolume();
    void _ringTone();
    QCoro::Task<> _playTone();
    bool _stationPlays() const;
    void _setAlarmFallback(bool fallback);
    void _setSnoozedUntil(std::optional<QDateTime> until);
    void _endAlarm();
    // The player's volume is the setting's scaled by `factor` (a fade, the alarm's rise).
    void _scaleVolume(double factor);
    void _applyVolume();

    // Media session (radio_handler_media.cpp).
    void _publishNowPlaying(NowPlayingItem item);
    void _updateMediaControls();
    QCoro::Task<QVariant> _onMediaCall(QString method, QVariant argument);
    void _listenToAudioSession();
    void _onInterruption(const InterruptionEvent& event);

    // The HLS side of the active source, if it has one.
    PlaylistSource* _playlist() const;
    void _setStation(std::optional<Station> station);
    void _setStats(std::optional<EngineStats> stats);
    void _setSpeed(double speed);
    void _setSleepUntil(std::optional<QDateTime> until);

    StationStore& _store;
    AppSettings& _settings;
    std::unique_ptr<AudioPlayer> _player;
    PlaybackPlatform _platform;
    Clock& _clock;

    std::optional<Station> _station;
    bool _playing = false;
    std::optional<EngineStats> _stats;
    double _speed = 1.0;
    QList<LogEntry> _log;
    std::optional<Failure> _failure;
    std::optional<QDateTime> _sleepUntil;
    bool _alarmRinging = false;
    bool _alarmFallback = false;
    std::optional<NowPlayingItem> _nowPlaying;
    TransportState _transportState;

    std::shared_ptr<RadioSource> _source;
    std::unique_ptr<Timer> _positionTimer;
    Subscription _statsSubscription;
    Subscription _logSubscription;
    double _reserveTarget = 30.0;
    bool _starting = false;
    int _generation = 0;
    Completer<> _shutdownTail;
    std::optional<QUrl> _loadedUri;
    bool _loading = false;
    int _loads = 0;  // started, so a replaced load can tell it is not the newest
    int _ticks = 0;
    std::optional<TimePoint> _notReadySince;
    bool _interrupted = false;
    bool _paused = false;
    TimePoint _pausedAt;
    // The time-shift of the current or starting playback, read at its start (0: off).
    double _timeShiftSeconds = 0;
    bool _canPause = false;
    std::unique_ptr<Timer> _sleepTicker;
    // The timers of a ringing alarm: the switch to the tone, the volume rise, the give-up.
    struct AlarmTimers {
        std::unique_ptr<Timer> fallback;
        std::unique_ptr<Timer> rise;
        std::unique_ptr<Timer> giveUp;
    } _alarmTimers;
    TimePoint _alarmSince;
    std::optional<QDateTime> _snoozedUntil;
    std::unique_ptr<Timer> _snoozeEnd;
    double _volumeFactor = 1.0;
    std::optional<QStringList> _connectivity;
    // While the player finds no sound output: its tries, each after a longer wait.
    struct SoundOutputWait {
        std::size_t tries = 0;
        std::unique_ptr<Timer> retry;
        std::chrono::milliseconds position{0};  // the player's at the latest tick
    };
    std::optional<SoundOutputWait> _soundOutputWait;

    std::vector<Subscription> _subscriptions;
};

}  // namespace orvanta
