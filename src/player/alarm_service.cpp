/*
 * Keeps a single timer on the next moment that can ring. _arm takes that moment from _nextRing,
 * and the timer runs _check and then _arm again; attach, a settings change and a snooze arm it
 * anew. _handled and _snoozeUntil carry what is settled and what is pending from one check to the
 * next.
 */
#include "player/alarm_service.h"

#include <algorithm>

namespace orvanta {

AlarmService::~AlarmService() {
    // The connected lambda holds `this`, so the connection must not outlive the service.
    QObject::disconnect(_settingsChanged);
}

void AlarmService::attach(RadioHandler& handler, const AppSettings& settings) {
    _handler = &handler;
    _settings = &settings;
    QObject::disconnect(_settingsChanged);
    _settingsChanged = QObject::connect(&settings, &AppSettings::changed, [this] { _arm(); });
    _arm();
}

void AlarmService::ringNow() {
    if (!_handler)
        return;
    // Stays set until "alarmDone"; meanwhile _check starts no second ring.
    _ringing = true;
    _handler->alarmRings(false);
}

QCoro::Task<QVariant> AlarmService::invoke(QString method, QVariant argument) {
    if (method == QLatin1String("snooze")) {
        _snoozeUntil = QDateTime::fromMSecsSinceEpoch(argument.toLongLong());
        _arm();
    } else if (method == QLatin1String("alarmDone")) {
        _ringing = false;
    } else {
        throw NotImplementedError();
    }
    co_return QVariant();
}

bool AlarmService::_inTime(const QDateTime& due, const QDateTime& now) {
    // With 07:00:00 due, 07:05:00 still counts (300 s) and 07:05:01 does not.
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
    // The moment is marked handled even when it is late, switched off or on an unlisted day, so it
    // is judged once. Moving the alarm from 07:00 to 08:00 gives a different moment, which counts
    // again.
    if (alarm <= now && _handled != alarm) {
        _handled = alarm;
        ring = ring || (_inTime(alarm, now) && _settings->alarmOn() &&
                        _settings->alarmDays().count(now.date().dayOfWeek()) > 0);
    }
    if (ring && !_ringing)
        ringNow();
}

std::optional<QDateTime> AlarmService::_nextRing(const QDateTime& now) const {
    std::optional<QDateTime> next = _snoozeUntil;
    if (!_settings->alarmOn())
        return next;
    // The first moment on a listed day that is not handled yet; today's, once come, is due now.
    for (int day = 0; day <= 7; ++day) {
        const QDateTime alarm(now.date().addDays(day),
                              QTime(_settings->alarmHour(), _settings->alarmMinute()));
        // Day 7 is needed when today is the only listed weekday and already handled: day 0 is
        // skipped and the same weekday next week is found.
        if (_handled == alarm || _settings->alarmDays().count(alarm.date().dayOfWeek()) == 0)
            continue;
        if (!next || alarm < *next)
            next = alarm;
        break;
    }
    return next;
}

void AlarmService::_arm() {
    _nextCheck.reset();
    if (!_handler || !_settings)
        return;
    const QDateTime now = _clock.localTime();
    const std::optional<QDateTime> next = _nextRing(now);
    if (!next)
        return;
    // An overdue moment gives a negative wait, raised to 0 for a check at once; one 3 hours away
    // is reached in waits of a minute.
    const Millis wait = std::clamp(Millis(now.msecsTo(*next)), Millis(0), Millis(longestWait));
    _nextCheck = _clock.after(wait, [this] {
        _check();
        _arm();
    });
}

}  // namespace orvanta
