#pragma once

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/method_channel.h"
#include "player/radio_handler.h"
#include "settings/app_settings.h"

namespace orvanta {

// The lock and alarm service behind "radio/locks": it decides when the alarm rings and has the
// handler ring it. Once attached it checks the local time when the alarm or a snooze can next
// ring; the first check at or after the alarm minute rings when `alarmOn` is set and today
// (1 Monday ... 7 Sunday) is one of `alarmDays`. A check more than 5 minutes late (after a
// suspend, or a start long after the minute) lets that day's alarm pass. "snooze" with its end in
// milliseconds since the Unix epoch rings once more at that time, under the same 5 minute rule;
// "alarmDone" ends the current ring. With nothing to ring it holds no timer at all.
class AlarmService final : public MethodChannel {
public:
    static constexpr auto lateLimit = std::chrono::minutes(5);
    // The timers run on the monotonic clock, which a suspend stops and a change of the wall
    // clock does not move: a wait is at most this long, so the next check sees either soon
    // enough to ring within the late limit.
    static constexpr auto longestWait = std::chrono::minutes(1);

    explicit AlarmService(Clock& clock) : _clock(clock) {}
    ~AlarmService() override;

    // Starts the checks, again after each change of the settings; the alarm rings through
    // `handler`. Both outlive the service's use of them or are gone before its next check.
    void attach(RadioHandler& handler, const AppSettings& settings);
    // Rings the alarm now, whatever the settings say.
    void ringNow();

    QString name() const override { return QStringLiteral("radio/locks"); }
    QCoro::Task<QVariant> invoke(QString method, QVariant argument = {}) override;
    // The service never calls the handler's side of the channel.
    void setHandler(Handler) override {}

private:
    void _check();
    // Waits for the next moment that can ring, if any.
    void _arm();
    std::optional<QDateTime> _nextRing(const QDateTime& now) const;
    // True when `due` has come by `now` and is at most 5 minutes past.
    static bool _inTime(const QDateTime& due, const QDateTime& now);

    Clock& _clock;
    QPointer<RadioHandler> _handler;
    const AppSettings* _settings = nullptr;
    QMetaObject::Connection _settingsChanged;
    std::unique_ptr<Timer> _nextCheck;
    // The alarm moment that has rung or passed; the next one rings.
    std::optional<QDateTime> _handled;
    std::optional<QDateTime> _snoozeUntil;
    bool _ringing = false;
};

}  // namespace orvanta
