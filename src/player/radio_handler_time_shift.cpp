// Pause, play on, back and live: the engine moves its read position inside its history and the
// player is loaded afresh from there; an HLS player pauses on its own cache.

#include <QPointer>

#include "platform/detach.h"
#include "platform/errors.h"
#include "player/radio_handler.h"

namespace orvanta {

namespace {
// An HLS player paused longer than this finds its place gone from the live playlist.
constexpr auto hlsPauseLimit = std::chrono::seconds(30);
}  // namespace

void RadioHandler::pause() {
    if (!_source || _paused || !_canPause)
        return;
    if (auto* shift = _source->timeShift()) {
        // The engine keeps the frame the player is in at this moment.
        _reportPosition();
        shift->pause();
    }
    _pausedAt = _clock.now();
    _player->pause();
    _setPaused(true);
    _addLog({LogCode::paused});
}

void RadioHandler::_resume() {
    _setPaused(false);
    if (!_source)
        return;
    _addLog({LogCode::resumed});
    if (auto* shift = _source->timeShift()) {
        shift->resume();
        _playFromHistory(_source);
    } else if (_source->playlist() && _clock.now() - _pausedAt > hlsPauseLimit) {
        _source->playlist()->say({LogCode::hlsPausedPastLive});
        _playFromHistory(_source);
    } else {
        detach(_player->play());
    }
}

void RadioHandler::back(double seconds) {
    if (!_source || !_source->timeShift())
        return;
    _setPaused(false);
    _reportPosition();
    _source->timeShift()->back(seconds);
    _playFromHistory(_source);
}

void RadioHandler::toLive() {
    if (!_source || !_source->timeShift())
        return;
    _setPaused(false);
    _reportPosition();
    _source->timeShift()->toLive();
    _playFromHistory(_source);
}

void RadioHandler::_reportPosition() {
    // A loading player's position belongs to no connection of the engine yet.
    if (!_loading)
        _source->updatePlayer(_player->position());
}

void RadioHandler::_playFromHistory(std::shared_ptr<RadioSource> engine) {
    if (!_loadedUri || _source != engine)
        return;
    const QUrl url = _source->playlist() ? _source->playlist()->url() : *_loadedUri;
    [](QPointer<RadioHandler> self, std::shared_ptr<RadioSource> engine,
       QUrl url) -> QCoro::Task<> {
        try {
            co_await self->_load(engine, url);
        } catch (const StoppedError&) {
            // Replaced by the load of a later move, or the player was stopped: no failure.
        } catch (const std::exception& error) {
            if (self && self->_source == engine)
                self->_addLog({LogCode::playerReconnectFailed, {QString::fromUtf8(error.what())}});
        }
    }(this, std::move(engine), url);
}

void RadioHandler::_setPaused(bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    emit pausedChanged();
}

}  // namespace orvanta
