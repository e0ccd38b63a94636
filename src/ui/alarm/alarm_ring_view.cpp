/*
 * Gathers time, station and detail into one Shown value and emits changed() when it differs from
 * the last. Handler signals, a language change and a one-second ticker all lead to _update();
 * _follow() runs the ticker only while the window is seen.
 */
#include "ui/alarm/alarm_ring_view.h"

#include <QCoreApplication>

#include "platform/clock.h"
#include "player/radio_handler.h"
#include "ui/player/status_texts.h"
#include "ui/shared/language_change.h"
#include "ui/shared/window_sight.h"

namespace orvanta {

AlarmRingView::AlarmRingView(RadioHandler& handler, Clock& clock, const WindowSight& sight,
                             QObject* parent)
    : QObject(parent), _handler(handler), _clock(clock), _sight(sight) {
    connect(&_handler, &RadioHandler::stationChanged, this, &AlarmRingView::_update);
    connect(&_handler, &RadioHandler::statsChanged, this, &AlarmRingView::_update);
    connect(&_handler, &RadioHandler::failureChanged, this, &AlarmRingView::_update);
    onLanguageChange(*this, [this] { _update(); });
    connect(&_sight, &WindowSight::seenChanged, this, &AlarmRingView::_follow);
    // The signal reports later changes only, so the present state is applied by hand.
    _follow(_sight.seen());
}

// Defined here because the header only declares Timer, and unique_ptr needs the full type to
// delete it.
AlarmRingView::~AlarmRingView() = default;

void AlarmRingView::_follow(bool seen) {
    _ticker = seen ? _clock.every(std::chrono::seconds(1), [this] { _update(); }) : nullptr;
    _update();
}

void AlarmRingView::_update() {
    // Updates missed while unseen are made up for by _follow().
    if (!_sight.seen())
        return;
    const auto& station = _handler.station();
    const auto& stats = _handler.stats();
    Shown next;
    next.time = _clock.localTime().toString(QStringLiteral("HH:mm"));
    next.station = station ? station->name() : QCoreApplication::translate("Player", "Alarm");
    // A title, even an empty one, takes the place of the status.
    next.detail =
        stats && stats->title() ? *stats->title() : statusText(stats, false, _handler.failure());
    // Most ticks fall within the same minute and end here.
    if (next == _shown)
        return;
    _shown = std::move(next);
    emit changed();
}

}  // namespace orvanta
