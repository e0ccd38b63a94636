#pragma once

#include "engine/audio_frame.h"

namespace orvanta {

// Where a song or a recording of the engine's frames goes, frame by frame in order.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // False when the write failed: the sink is given nothing more, finish() included.
    virtual bool write(const AudioFrame& frame) = 0;
    // No frame follows: `whole` when the end it was to reach was reached, false when the engine
    // stopped (or the recording was ended) first.
    virtual void finish(bool whole) = 0;
};

}  // namespace orvanta
