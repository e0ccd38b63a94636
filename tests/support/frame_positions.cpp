/*
 * Maps each source frame, by hash and size, to its place in the source, and looks up a recording's
 * frames there. Both sides go through the same splitter, and consecutive() judges the list that
 * of() makes.
 */
#include "support/frame_positions.h"

#include "engine/audio_frame.h"

namespace orvanta::testing {

namespace {
std::vector<AudioFrame> split(QByteArrayView bytes) {
    std::vector<AudioFrame> frames;
    FrameSplitter splitter([&](AudioFrame frame) { frames.push_back(std::move(frame)); });
    splitter.add(bytes);
    return frames;
}
}  // namespace

FramePositions::FramePositions(QByteArrayView source) {
    for (const AudioFrame& frame : split(source))
        _positions.emplace(std::pair{frame.hash(), frame.size()}, _count++);
}

std::vector<int> FramePositions::of(QByteArrayView recording) const {
    std::vector<int> positions;
    for (const AudioFrame& frame : split(recording)) {
        const auto found = _positions.find({frame.hash(), frame.size()});
        positions.push_back(found == _positions.end() ? -1 : found->second);
    }
    return positions;
}

bool FramePositions::consecutive(QByteArrayView recording) const {
    const std::vector<int> positions = of(recording);
    // A recording without a single frame does not pass as consecutive.
    if (positions.empty())
        return false;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0)
            return false;
        // The modulo lets the first source frame follow the last: of 100 frames, 99 is followed by
        // 0.
        if (i > 0 && positions[i] != (positions[i - 1] + 1) % _count)
            return false;
    }
    return true;
}

}  // namespace orvanta::testing
