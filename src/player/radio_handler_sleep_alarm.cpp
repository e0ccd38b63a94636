// The sleep timer with its fade, and the actions of a ringing alarm.

#include <QPointer>

#include "platform/diagnostics.h"
#include "player/detach.h"
#include "player/radio_handler.h"

namespace orvanta {

namespace {
constexpr Millis sleepTickPeriod(500);
constexpr qint64 fadeMs = 30000;
constexpr qint64 snoozeSeconds = 600;
}  // namespace

void RadioHandler::startSleepTimer(std::chrono::milliseconds duration) {
    _sleepTicker.reset();
    _setSleepUntil(_clock.localTime().addMSecs(duration.count()));
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    _addLog(QStringLiteral("Tajmer za spavanje: %1 min").arg(minutes));
    _sleepTicker = _clock.every(sleepTickPeriod, [this] { _sleepTick(); });
    _player->setVolume(1.0);  // undo the fade of an earlier timer
}

void RadioHandler::startSleepTimerMinutes(int minutes) {
    startSleepTimer(std::chrono::minutes(minutes));
}

void RadioHandler::_sleepTick() {
    if (!_sleepUntil)
        return;
    const qint64 remaining = _clock.localTime().msecsTo(*_sleepUntil);
    if (remaining <= 0) {
        _addLog(QStringLiteral("Tajmer za spavanje: gasim"));
        detach(stop());  // stop() cancels the timer first
    } else if (remaining < fadeMs) {
        _player->setVolume(double(remaining) / fadeMs);
    }
}

void RadioHandler::cancelSleepTimer() {
    if (!_sleepUntil)
        return;
    _sleepTicker.reset();
    _setSleepUntil(std::nullopt);
    _player->setVolume(1.0);
}

void RadioHandler::alarmRings(bool fallback) {
    if (!_alarmRinging) {
        _alarmRinging = true;
        emit alarmRingingChanged();
    }
    if (_alarmFallback != fallback) {
        _alarmFallback = fallback;
        emit alarmFallbackChanged();
    }
}

QCoro::Task<> RadioHandler::snoozeAlarm() {
    const QDateTime until = _clock.localTime().addSecs(snoozeSeconds);
    _addLog(QStringLiteral("Alarm odgođen do ") + until.toString(QStringLiteral("HH:mm")));
    QPointer self(this);
    co_await stop();  // ends the ringing alarm, which sends "alarmDone" first
    if (!self)
        co_return;
    try {
        co_await _platform.locks.invoke(QStringLiteral("snooze"),
                                        QVariant::fromValue(until.toMSecsSinceEpoch()));
    } catch (const std::exception& error) {
        // Playback has stopped already; without the alarm service the snooze is only lost.
        writeDiagnostic(QStringLiteral("[radio] snooze: ") + QString::fromUtf8(error.what()));
    }
}

void RadioHandler::_endAlarm() {
    if (!_alarmRinging)
        return;
    _alarmRinging = false;
    emit alarmRingingChanged();
    if (_alarmFallback) {
        _alarmFallback = false;
        emit alarmFallbackChanged();
    }
    detach(_platform.locks.invoke(QStringLiteral("alarmDone")));
    _player->setVolume(1.0);
}

}  // namespace orvanta
