#pragma once

#include <cstdint>
#include <memory>

#include "engine/frame_sink.h"
#include "engine/play_buffer.h"

namespace orvanta {

// Writes the frames the player reaches, each once and in order, from the frame after the one it
// is in when the recording begins. A frame played again (after a pause, or back in the history)
// is not written again, so the file goes on with the next frame not yet in it; frames skipped
// over (to live) are not in it either.
class PlayedRecording {
public:
    PlayedRecording(const PlayBuffer& buffer, std::shared_ptr<FrameSink> sink);

    // False once the sink has failed.
    bool advance(const PlayBuffer& buffer);
    void finish();

private:
    std::shared_ptr<FrameSink> _sink;
    std::uint64_t _next;
};

}  // namespace orvanta
