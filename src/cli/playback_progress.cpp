/*
 * Samples the player's position every 250 ms until it is seen to advance, then drops its own
 * timer.
 */
#include "cli/playback_progress.h"

namespace orvanta::cli {

using namespace std::chrono_literals;

PlaybackProgress::PlaybackProgress(Clock& clock, const AudioPlayer& player)
    : _player(player), _sampler(clock.every(250ms, [this] { _sample(); })) {}

void PlaybackProgress::_sample() {
    const Millis position = _player.position();
    // Samples of 0, 500 and 750 ms set the flag at 750, not at 500.
    if (_last > 0ms && position > _last) {
        _advanced = true;
        _sampler.reset();
        return;
    }
    _last = position;
}

}  // namespace orvanta::cli
