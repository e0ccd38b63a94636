// The volume, the sleep timer with its fade, and the ringing alarm: its station or tone, its
// rising volume, its give-up, and the actions that end it.

#include <QPointer>
#include <cmath>

#include "platform/detach.h"
#include "platform/diagnostics.h"
#include "player/radio_handler.h"

namespace orvanta {

namespace {
constexpr Millis sleepTickPeriod(500);
constexpr qint64 fadeMs = 30000;
constexpr qint64 snoozeSeconds = 600;
constexpr Millis alarmRisePeriod(500);
constexpr auto alarmRiseTime = std::chrono::seconds(60);
constexpr double alarmStartVolume = 0.3;
constexpr auto alarmStationWait = std::chrono::seconds(20);
constexpr auto alarmGiveUpAfter = std::chrono::minutes(30);
}  // namespace

void RadioHandler::startSleepTimer(std::chrono::milliseconds duration) {
    _sleepTicker.reset();
    _setSleepUntil(_clock.localTime().addMSecs(duration.count()));
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    _addLog({LogCode::sleepTimerSet, {QString::number(minutes)}});
    _sleepTicker = _clock.every(sleepTickPeriod, [this] { _sleepTick(); });
    _scaleVolume(1.0);  // undo the fade of an earlier timer
}

void RadioHandler::startSleepTimerMinutes(int minutes) {
    startSleepTimer(std::chrono::minutes(minutes));
}

void RadioHandler::_sleepTick() {
    if (!_sleepUntil)
        return;
    const qint64 remaining = _clock.localTime().msecsTo(*_sleepUntil);
    if (remaining <= 0) {
        _addLog({LogCode::sleepTimerEnds});
        detach(stop());  // stop() cancels the timer first
    } else if (remaining < fadeMs) {
        _scaleVolume(double(remaining) / fadeMs);
    }
}

void RadioHandler::cancelSleepTimer() {
    if (!_sleepUntil)
        return;
    _sleepTicker.reset();
    _setSleepUntil(std::nullopt);
    _scaleVolume(1.0);
}

void RadioHandler::alarmRings(bool fallback) {
    if (_alarmRinging)
        return;
    _alarmRinging = true;
    emit alarmRingingChanged();
    _setSnoozedUntil(std::nullopt);
    _addLog({LogCode::alarmRings});
    _alarmSince = _clock.now();
    _scaleVolume(alarmStartVolume);
    _alarmTimers.rise = _clock.every(alarmRisePeriod, [this] { _riseAlarmVolume(); });
    _alarmTimers.giveUp = _clock.after(alarmGiveUpAfter, [this] {
        _addLog({LogCode::alarmGivesUp});
        detach(stop());  // stop() ends the alarm, which cancels this timer
    });
    const auto station = _alarmTarget();
    if (fallback || !station) {
        _ringTone();
        return;
    }
    detach(playStation(*station));
    _alarmTimers.fallback = _clock.after(alarmStationWait, [this] {
        if (!_stationPlays())
            _ringTone();
    });
}

std::optional<Station> RadioHandler::_alarmTarget() const {
    if (const auto& chosen = _settings.alarmStation())
        if (auto station = _store.byId(*chosen))
            return station;
    if (auto last = _store.byId(_store.last()))
        return last;
    return _store.neighbour(std::nullopt, 0);
}

void RadioHandler::_riseAlarmVolume() {
    const double risen = std::chrono::duration<double>(_clock.now() - _alarmSince) / alarmRiseTime;
    if (risen >= 1.0) {
        _alarmTimers.rise.reset();
        _scaleVolume(1.0);
        return;
    }
    _scaleVolume(alarmStartVolume + (1.0 - alarmStartVolume) * risen);
}

bool RadioHandler::_stationPlays() const {
    return _source && _player->processingState() == ProcessingState::ready && _player->playing();
}

void RadioHandler::_ringTone() {
    _alarmTimers.fallback.reset();
    _setAlarmFallback(true);
    _addLog({LogCode::alarmFallback});
    detach(_playTone());
}

QCoro::Task<> RadioHandler::_playTone() {
    _timeShiftSeconds = 0;  // the tone has no pause
    const bool ours = co_await _takeOver();
    if (!ours || !_alarmRinging)
        co_return;
    _setStats(std::nullopt);  // the tone has no statistics; the station's are stale
    co_await _run(_platform.sources.createTone());
}

void RadioHandler::_setAlarmFallback(bool fallback) {
    if (_alarmFallback == fallback)
        return;
    _alarmFallback = fallback;
    emit alarmFallbackChanged();
}

QCoro::Task<> RadioHandler::snoozeAlarm() {
    const QDateTime until = _clock.localTime().addSecs(snoozeSeconds);
    _addLog({LogCode::alarmSnoozed, {until.toString(QStringLiteral("HH:mm"))}});
    QPointer self(this);
    co_await stop();  // ends the ringing alarm, which sends "alarmDone" first
    if (!self)
        co_return;
    try {
        co_await _platform.locks.invoke(QStringLiteral("snooze"),
                                        QVariant::fromValue(until.toMSecsSinceEpoch()));
        if (self)
            _setSnoozedUntil(until);
    } catch (const std::exception& error) {
        // Playback has stopped already; without the alarm service the snooze is only lost.
        writeDiagnostic(QStringLiteral("[radio] snooze: ") + QString::fromUtf8(error.what()));
    }
}

void RadioHandler::_setSnoozedUntil(std::optional<QDateTime> until) {
    _snoozeEnd.reset();
    if (until)
        _snoozeEnd = _clock.after(Millis(std::max<qint64>(0, _clock.localTime().msecsTo(*until))),
                                  [this] { _setSnoozedUntil(std::nullopt); });
    if (until == _snoozedUntil)
        return;
    _snoozedUntil = std::move(until);
    emit snoozedUntilChanged();
}

void RadioHandler::_endAlarm() {
    if (!_alarmRinging)
        return;
    _alarmRinging = false;
    emit alarmRingingChanged();
    _setAlarmFallback(false);
    _alarmTimers = {};
    detach(_platform.locks.invoke(QStringLiteral("alarmDone")));
    _scaleVolume(1.0);
}

void RadioHandler::_scaleVolume(double factor) {
    _volumeFactor = factor;
    _applyVolume();
}

void RadioHandler::_applyVolume() {
    // The control's level is perceived loudness: the gain is its cube, the curve desktop
    // players use, so the lower half of the slider still spans a useful range.
    const double level = std::clamp(_settings.volume(), 0.0, 1.0);
    _player->setVolume(level * level * level * _volumeFactor);
}

}  // namespace orvanta
