/*
 * Condenses the radio handler's state, the station list and a setting into the values the screens
 * bind to. Signals from these sources lead to _update, which builds a complete new set and
 * publishes it only if it differs from the last, or to _updateStats, which does the same for the
 * statistics and speed. Both consult the window's visibility: hidden, the fast-changing texts keep
 * their last values, and becoming visible runs both again.
 */
#include "ui/player/player_view.h"

#include "platform/clock.h"
#include "player/radio_handler.h"
#include "settings/app_settings.h"
#include "stations/station_store.h"
#include "ui/player/delay_text.h"
#include "ui/player/status_texts.h"
#include "ui/shared/language_change.h"
#include "ui/shared/window_sight.h"

namespace orvanta {

PlayerView::PlayerView(RadioHandler& handler, StationStore& store, AppSettings& settings,
                       Clock& clock, const WindowSight& sight, QObject* parent)
    : QObject(parent),
      _handler(handler),
      _store(store),
      _settings(settings),
      _clock(clock),
      _sight(sight) {
    // The list can be looped over because these signals share one pointer type. Any handler value
    // that _update reads needs its signal here, or the screens keep the old value.
    for (auto signal :
         {&RadioHandler::stationChanged, &RadioHandler::playingChanged, &RadioHandler::statsChanged,
          &RadioHandler::sleepUntilChanged, &RadioHandler::failureChanged,
          &RadioHandler::pausedChanged, &RadioHandler::canPauseChanged,
          &RadioHandler::alarmRingingChanged, &RadioHandler::alarmFallbackChanged,
          &RadioHandler::snoozedUntilChanged, &RadioHandler::soundOutputMissingChanged})
        connect(&_handler, signal, this, &PlayerView::_update);
    for (auto signal :
         {&RadioHandler::statsChanged, &RadioHandler::playingChanged, &RadioHandler::speedChanged})
        connect(&_handler, signal, this, &PlayerView::_updateStats);
    connect(&_store, &StationStore::changed, this, &PlayerView::_update);
    connect(&_settings, &AppSettings::showReserveChanged, this, &PlayerView::_update);
    connect(&_sight, &WindowSight::seenChanged, this, [this] {
        _update();
        _updateStats();
    });
    // The status is stored as translated text, so it must be built again; the statistics are
    // stored as data and need no such call.
    onLanguageChange(*this, [this] { _update(); });
    _update();
    _updateStats();
}

// Defined here because unique_ptr needs the complete Timer type to destroy it, and the header only
// declares that class.
PlayerView::~PlayerView() = default;

void PlayerView::_update() {
    const auto& station = _handler.station();
    const auto& stats = _handler.stats();
    Shown next;
    next.hasStation = station.has_value();
    next.stationName = station ? station->name() : QString();
    next.logo = station ? station->logoOrEmpty() : QString();
    next.playing = _handler.playing();
    const bool seen = _sight.seen();
    next.paused = _handler.paused();
    const bool soundless = _handler.soundOutputMissing();
    // Keeping the old text lets the comparison below find no difference while hidden.
    next.status = seen ? playerStatus(next.playing, next.paused, stats, _settings.showReserve(),
                                      _handler.failure(), _handler.sleepUntil(), _clock.localTime(),
                                      soundless)
                       : _shown.status;
    next.sounding = next.playing && audible(stats) && !soundless;
    next.song = next.playing && stats ? stats->titleText() : QString();
    next.canPlay = !_store.stations().isEmpty();
    next.canPause = next.playing && _handler.canPause();
    // True only if stats holds a value, which the dereferences below rely on. When seen and under
    // a second behind, behindLive stays empty; 75.4 s gives "−1:15".
    next.canTimeShift = next.canPause && stats && stats->started() && !stats->direct();
    // Whole seconds: the delay shows once it is a second.
    if (!seen)
        next.behindLive = _shown.behindLive;
    else if (next.canTimeShift && stats->behindLiveSeconds() >= 1)
        next.behindLive = behindLiveText(stats->behindLiveSeconds());
    next.sleepTimerRunning = _handler.sleepUntil().has_value();
    next.alarmRinging = _handler.alarmRinging();
    next.alarmFallback = _handler.alarmFallback();
    if (const auto& until = _handler.snoozedUntil())
        next.snoozedUntil = until->toLocalTime().toString(QStringLiteral("HH:mm"));
    const bool sleepCounting = seen && next.playing && _handler.sleepUntil();
    // Acts only on a change between counting and not counting. Making a new ticker at each update
    // would keep restarting its second, as statistics arrive more often than that.
    if (sleepCounting != bool(_sleepTicker))
        _sleepTicker =
            sleepCounting ? _clock.every(std::chrono::seconds(1), [this] { _update(); }) : nullptr;
    if (next == _shown)
        return;
    // Stored before the signal, so that slots reading the getters find the new values.
    _shown = std::move(next);
    emit changed();
}

// The card shows statistics only while a station plays.
void PlayerView::_updateStats() {
    // Skipped changes are not queued; the seenChanged connection fetches the current state later.
    if (!_sight.seen())
        return;
    auto stats = _handler.playing() ? _handler.stats() : std::nullopt;
    const double speed = _handler.speed();
    if (stats == _stats && speed == _speed)
        return;
    _stats = std::move(stats);
    _speed = speed;
    emit statsChanged();
}

}  // namespace orvanta
