#include "player/alarm_service.h"

namespace orvanta {

void AlarmService::attach(RadioHandler& handler, const AppSettings& settings) {
    _handler = &handler;
    _settings = &settings;
    _checks = _clock.every(checkPeriod, [this] { _check(); });
}

void AlarmService::ringNow() {
    if (!_handler)
        return;
    _ringing = true;
    _handler->alarmRings(false);
}

QCoro::Task<QVariant> AlarmService::invoke(QString method, QVariant argument) {
    if (method == QLatin1String("snooze")) {
        _snoozeUntil = QDateTime::fromMSecsSinceEpoch(argument.toLongLong());
    } else if (method == QLatin1String("alarmDone")) {
        _ringing = false;
    } else {
        throw NotImplementedError();
    }
    co_return QVariant();
}

bool AlarmService::_inTime(const QDateTime& due, const QDateTime& now) {
    return due <= now && due.secsTo(now) <= std::chrono::seconds(lateLimit).count();
}

void AlarmService::_check() {
    if (!_handler || !_settings)
        return;
    const QDateTime now = _clock.localTime();
    bool ring = false;
    if (_snoozeUntil && *_snoozeUntil <= now) {
        ring = _inTime(*_snoozeUntil, now);
        _snoozeUntil.reset();
    }
    const QDateTime alarm(now.date(), QTime(_settings->alarmHour(), _settings->alarmMinute()));
    if (alarm <= now && _handled != alarm) {
        _handled = alarm;
        ring = ring || (_inTime(alarm, now) && _settings->alarmOn() &&
                        _settings->alarmDays().count(now.date().dayOfWeek()) > 0);
    }
    if (ring && !_ringing)
        ringNow();
}

}  // namespace orvanta
