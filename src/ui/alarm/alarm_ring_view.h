#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

namespace orvanta {

class Clock;
class RadioHandler;
class Timer;
class WindowSight;

// What the alarm ring screen shows: the local time as HH:MM, read again every second, the
// station's name ("Alarm" without one) and the song title, or the status when the statistics
// have no title. It ticks for as long as it lives and the window is seen, so it lives only as
// long as its screen; seen again, it is current at once.
class AlarmRingView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AlarmRingView)
    QML_UNCREATABLE("made by App.newAlarmRingView()")
    Q_PROPERTY(QString time READ time NOTIFY changed)
    Q_PROPERTY(QString station READ station NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)

public:
    AlarmRingView(RadioHandler& handler, Clock& clock, const WindowSight& sight,
                  QObject* parent = nullptr);
    ~AlarmRingView() override;

    QString time() const { return _shown.time; }
    QString station() const { return _shown.station; }
    QString detail() const { return _shown.detail; }

signals:
    void changed();

private:
    struct Shown {
        QString time;
        QString station;
        QString detail;
        bool operator==(const Shown&) const = default;
    };

    void _update();
    void _follow(bool seen);

    RadioHandler& _handler;
    Clock& _clock;
    const WindowSight& _sight;
    Shown _shown;
    std::unique_ptr<Timer> _ticker;
};

}  // namespace orvanta
