#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/frame_sink.h"
#include "engine/play_buffer.h"

namespace orvanta {

// Where a song lies among a PlayBuffer's frames.
struct SongSpan {
    std::uint64_t first = 0;
    // One past the last frame; none while the song goes on (or its overlap has not arrived).
    std::optional<std::uint64_t> end;
    // False: the frame its title arrived at is gone, so it begins at the oldest kept frame.
    bool startKept = true;

    bool operator==(const SongSpan&) const = default;
};

// The song whose title took effect at frame `titleFrame`, up to the next title mark, with
// `overlap` seconds more on each side (before: as far as kept).
SongSpan songSpan(const PlayBuffer& buffer, std::uint64_t titleFrame, double overlap);

// Copies one song out of a PlayBuffer into a sink as its frames arrive.
class SongCapture {
public:
    SongCapture(const PlayBuffer& buffer, std::uint64_t titleFrame, double overlap,
                std::shared_ptr<FrameSink> sink);

    bool startKept() const { return _startKept; }
    // Writes what has arrived of the song; true once it is done: its end written and the sink
    // finished (whole only when every frame from its title's on went in), or the sink failed.
    bool advance(const PlayBuffer& buffer);
    // The engine stops: the song ends where it is.
    void cut();

private:
    std::uint64_t _titleFrame;
    double _overlap;
    std::shared_ptr<FrameSink> _sink;
    std::uint64_t _next;
    bool _startKept;
    // A frame of the song was trimmed from the buffer before it was written.
    bool _lostFrames = false;
};

}  // namespace orvanta
