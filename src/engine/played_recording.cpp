/*
 * Copies frames to a sink as the player's reached mark moves on, with _next as the first frame
 * still to write.
 */
#include "engine/played_recording.h"

#include <algorithm>

namespace orvanta {

PlayedRecording::PlayedRecording(const PlayBuffer& buffer, std::shared_ptr<FrameSink> sink)
    : _sink(std::move(sink)), _next(buffer.reached()) {}

bool PlayedRecording::advance(const PlayBuffer& buffer) {
    // A jump counts the frames before connectionFrame() as reached although they were not played.
    const std::uint64_t from = std::max({_next, buffer.connectionFrame(), buffer.firstNumber()});
    for (std::uint64_t number = from; number < buffer.reached(); ++number) {
        if (!_sink->write(buffer.frame(number)))
            return false;
    }
    _next = std::max(_next, buffer.reached());
    return true;
}

void PlayedRecording::finish() {
    _sink->finish(false);
}

}  // namespace orvanta
