#pragma once

#include "engine/audio_frame.h"

namespace orvanta {

// Where a song or a recording of the engine's frames goes, frame by frame in order.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // False when the write failed: the sink is given nothing more, finish() included.
    virtual bool write(const AudioFrame& frame) = 0;
    // No frame follows: `whole` when it holds all it was to hold, from its first frame to the
    // end it was to reach; false when the engine stopped (or the recording was ended) first, or
    // its start was no longer kept.
    virtual void finish(bool whole) = 0;
};

}  // namespace orvanta
