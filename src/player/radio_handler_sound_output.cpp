// A player without a sound output (no sound server, no sound card): said once, then the player is
// tried again after growing waits while the source goes on filling its reserve, so the station
// sounds soon after a device appears. Reconnecting at once would only fail again, many times a
// second.

#include <array>

#include "player/radio_handler.h"

namespace orvanta {

namespace {
// Waits before each new try of the output, by tries in a row; the last one repeats.
constexpr std::array<Millis, 6> outputRetryWaits = {Millis(1000), Millis(2000),  Millis(4000),
                                                    Millis(8000), Millis(16000), Millis(30000)};
}  // namespace

void RadioHandler::_onNoSoundOutput(const QString& error) {
    if (!_soundOutputWait) {
        _soundOutputWait =
            SoundOutputWait{.tries = 0, .retry = nullptr, .position = _player->position()};
        _addLog({LogCode::noSoundOutput, {error}});
        emit soundOutputMissingChanged();
    }
    SoundOutputWait& wait = *_soundOutputWait;
    const Millis delay = outputRetryWaits[std::min(wait.tries, outputRetryWaits.size() - 1)];
    ++wait.tries;
    std::weak_ptr<RadioSource> waiting = _source;
    wait.retry = _clock.after(delay, [this, waiting] {
        // An interruption's end loads the player itself.
        if (const auto source = waiting.lock(); source && source == _source && !_interrupted)
            _reconnectPlayer(source);
    });
}

void RadioHandler::_watchSoundOutput(std::chrono::milliseconds position) {
    if (!_soundOutputWait)
        return;
    // A player whose position moves on is heard.
    const bool heard = _player->processingState() == ProcessingState::ready && _player->playing() &&
                       position > _soundOutputWait->position;
    _soundOutputWait->position = position;
    if (!heard)
        return;
    _endSoundOutputWait();
    _addLog({LogCode::soundOutputBack});
}

void RadioHandler::_endSoundOutputWait() {
    if (!_soundOutputWait)
        return;
    _soundOutputWait.reset();
    emit soundOutputMissingChanged();
}

}  // namespace orvanta
