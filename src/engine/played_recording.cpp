#include "engine/played_recording.h"

#include <algorithm>

namespace orvanta {

namespace {

// The frame the listener is in: where a pending move puts it, else the player's.
std::uint64_t listenerFrame(const PlayBuffer& buffer) {
    return buffer.frameAt(buffer.listenerTime());
}

}  // namespace

PlayedRecording::PlayedRecording(const PlayBuffer& buffer, std::shared_ptr<FrameSink> sink)
    : _sink(std::move(sink)), _next(listenerFrame(buffer)) {}

bool PlayedRecording::advance(const PlayBuffer& buffer) {
    return _writeUntil(buffer, buffer.reached());
}

bool PlayedRecording::keepOldest(const PlayBuffer& buffer) {
    return _writeUntil(buffer, buffer.firstNumber() + 1);
}

void PlayedRecording::finish(const PlayBuffer& buffer) {
    if (_writeUntil(buffer, std::max(buffer.reached(), listenerFrame(buffer) + 1)))
        _sink->finish(false);
}

bool PlayedRecording::_writeUntil(const PlayBuffer& buffer, std::uint64_t end) {
    // Once playing, every frame is written before it goes (keepOldest); the frames dropped before
    // playback began were never to be heard.
    _next = std::max(_next, buffer.firstNumber());
    for (end = std::min(end, buffer.endNumber()); _next < end; ++_next) {
        if (!_sink->write(buffer.frame(_next)))
            return false;
    }
    return true;
}

}  // namespace orvanta
