#pragma once

#include <cstdint>
#include <memory>

#include "engine/frame_sink.h"
#include "engine/play_buffer.h"

namespace orvanta {

// Writes the station's frames in the buffer's order (the station's, joins included), each once,
// from the frame the listener is in when the recording begins to the one it is in when it ends
// (or the furthest one heard before, when it went back). Moves between do not cut the file: a
// frame heard again (after a pause, or back in the history) is not written twice, and frames
// skipped over (to live) are written all the same. Frames are written as the player reaches
// them, and before they leave the buffer unheard (a pause past its bound).
class PlayedRecording {
public:
    PlayedRecording(const PlayBuffer& buffer, std::shared_ptr<FrameSink> sink);

    // Writes up to the frame the player is in. False once the sink has failed: it is given
    // nothing more.
    bool advance(const PlayBuffer& buffer);
    // Writes the oldest frame if it is still to be written; called before it goes.
    bool keepOldest(const PlayBuffer& buffer);
    // Writes up to the frame the listener is in and finishes the sink.
    void finish(const PlayBuffer& buffer);

private:
    // Writes the frames from `_next` to `end` (exclusive, at most the newest kept frame).
    bool _writeUntil(const PlayBuffer& buffer, std::uint64_t end);

    std::shared_ptr<FrameSink> _sink;
    std::uint64_t _next;
};

}  // namespace orvanta
