#pragma once

#include <memory>

#include "platform/clock.h"
#include "player/audio_player.h"

namespace orvanta::cli {

// Whether audio really reached the player during a run: its position moved on from a point it
// had already reached. Streams through the engine and HLS loaded directly alike; a position that
// goes back (a reload) is followed from there.
class PlaybackProgress {
public:
    PlaybackProgress(Clock& clock, const AudioPlayer& player);

    bool advanced() const { return _advanced; }

private:
    void _sample();

    const AudioPlayer& _player;
    Millis _last{0};
    bool _advanced = false;
    std::unique_ptr<Timer> _sampler;
};

}  // namespace orvanta::cli
