#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "engine/engine_stats.h"

namespace orvanta {

class AppSettings;
class Clock;
class RadioHandler;
class StationStore;
class Timer;
class WindowSight;

// What the player bar, the now-playing panel and the alarm screen show of the handler: the
// station, the status line and the song, and which buttons can be used. Recomputed whenever one
// of its sources changes (statistics arrive several times a second while a station plays);
// `changed` fires only when something shown differs, so the screens redraw no more than needed.
// The handler passes on only statistics that differ, so while a sleep timer runs a ticker of
// its own keeps its minutes current. While the window is unseen the texts that change every
// second (the status line with its reserve and sleep minutes, the delay behind live, the
// statistics) stand still and the ticker stops; what the tray shows still follows. Seen again,
// everything is current at once.
class PlayerView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerView)
    QML_UNCREATABLE("the player is the App's")
    Q_PROPERTY(bool hasStation READ hasStation NOTIFY changed)
    Q_PROPERTY(QString stationName READ stationName NOTIFY changed)
    Q_PROPERTY(QString logo READ logo NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString song READ song NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // Playing and the audio reaches the listener (not while connecting or with the reserve gone).
    Q_PROPERTY(bool sounding READ sounding NOTIFY changed)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY changed)
    Q_PROPERTY(bool canPause READ canPause NOTIFY changed)
    Q_PROPERTY(bool canTimeShift READ canTimeShift NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString behindLive READ behindLive NOTIFY changed)
    Q_PROPERTY(bool sleepTimerRunning READ sleepTimerRunning NOTIFY changed)
    Q_PROPERTY(bool alarmRinging READ alarmRinging NOTIFY changed)
    // The alarm rings its built-in tone instead of a station.
    Q_PROPERTY(bool alarmFallback READ alarmFallback NOTIFY changed)
    // "HH:MM" at which a snoozed alarm rings again; empty while none is snoozed.
    Q_PROPERTY(QString snoozedUntil READ snoozedUntil NOTIFY changed)
    // The statistics the card shows: the handler's while a station plays, else none.
    Q_PROPERTY(QVariant stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(double speed READ speed NOTIFY statsChanged)

public:
    PlayerView(RadioHandler& handler, StationStore& store, AppSettings& settings, Clock& clock,
               const WindowSight& sight, QObject* parent = nullptr);
    ~PlayerView() override;

    bool hasStation() const { return _shown.hasStation; }
    // Empty without a current station.
    QString stationName() const { return _shown.stationName; }
    QString logo() const { return _shown.logo; }
    QString status() const { return _shown.status; }
    // The title of the current statistics while playing; empty when there is none.
    QString song() const { return _shown.song; }
    bool playing() const { return _shown.playing; }
    bool sounding() const { return _shown.sounding; }
    // Play needs a station to start: the list is not empty.
    bool canPlay() const { return _shown.canPlay; }
    // Playing with the time-shift on: pause applies (else the play button only stops).
    bool canPause() const { return _shown.canPause; }
    // A station whose recent audio is kept plays: back and live apply too.
    bool canTimeShift() const { return _shown.canTimeShift; }
    bool paused() const { return _shown.paused; }
    // "−M:SS" behind live; empty at live.
    QString behindLive() const { return _shown.behindLive; }
    bool sleepTimerRunning() const { return _shown.sleepTimerRunning; }
    bool alarmRinging() const { return _shown.alarmRinging; }
    bool alarmFallback() const { return _shown.alarmFallback; }
    QString snoozedUntil() const { return _shown.snoozedUntil; }
    QVariant stats() const { return _stats ? QVariant::fromValue(*_stats) : QVariant(); }
    double speed() const { return _speed; }

signals:
    void changed();
    // Apart from `changed`: statistics arrive several times a second, and only the card shows them.
    void statsChanged();

private:
    struct Shown {
        bool hasStation = false;
        QString stationName;
        QString logo;
        QString status;
        QString song;
        bool playing = false;
        bool sounding = false;
        bool canPlay = false;
        bool canPause = false;
        bool canTimeShift = false;
        bool paused = false;
        QString behindLive;
        bool sleepTimerRunning = false;
        bool alarmRinging = false;
        bool alarmFallback = false;
        QString snoozedUntil;
        bool operator==(const Shown&) const = default;
    };

    void _update();
    void _updateStats();

    RadioHandler& _handler;
    StationStore& _store;
    AppSettings& _settings;
    Clock& _clock;
    const WindowSight& _sight;
    Shown _shown;
    std::optional<EngineStats> _stats;
    double _speed = 1.0;
    std::unique_ptr<Timer> _sleepTicker;  // while playing with a sleep timer
};

}  // namespace orvanta
