/*
 * Works out which frames of a PlayBuffer belong to one song and copies them into a sink as they
 * arrive. The span is computed anew on each advance, because the end becomes known only later and
 * the oldest kept frame moves on. SongCapture keeps its own position in _next, so each advance
 * goes on where the last one stopped.
 */
#include "engine/song_cutter.h"

#include <algorithm>

namespace orvanta {

namespace {
// Stream times are sums of frame durations: an overlap of whole frames may land a rounding
// error beside a frame's start.
constexpr double timeSlack = 1e-6;
}  // namespace

SongSpan songSpan(const PlayBuffer& buffer, std::uint64_t titleFrame, double overlap) {
    SongSpan span;
    span.startKept = titleFrame >= buffer.firstNumber();
    span.first = span.startKept ? buffer.frameAt(buffer.startOf(titleFrame) - overlap + timeSlack)
                                : buffer.firstNumber();

    const auto& marks = buffer.marks();
    const auto next = std::upper_bound(
        marks.begin(), marks.end(), titleFrame,
        [](std::uint64_t n, const PlayBuffer::TitleMark& mark) { return n < mark.frame; });
    if (next == marks.end())
        return span;
    const double endTime = buffer.startOf(next->frame) + overlap - timeSlack;
    if (buffer.liveTime() < endTime)
        return span;
    // The end is exclusive: a frame that starts before endTime still belongs to the song, so the
    // end moves one past it.
    std::uint64_t end = buffer.frameAt(endTime);
    if (buffer.startOf(end) < endTime)
        ++end;
    // Should the first kept frame lie beyond the end, the span becomes empty instead of reversed.
    span.end = std::max(end, span.first);
    return span;
}

SongCapture::SongCapture(const PlayBuffer& buffer, std::uint64_t titleFrame, double overlap,
                         std::shared_ptr<FrameSink> sink)
    : _titleFrame(titleFrame), _overlap(overlap), _sink(std::move(sink)) {
    const SongSpan span = songSpan(buffer, titleFrame, overlap);
    _next = span.first;
    _startKept = span.startKept;
}

bool SongCapture::advance(const PlayBuffer& buffer) {
    const SongSpan span = songSpan(buffer, _titleFrame, _overlap);
    if (_next < buffer.firstNumber()) {
        _lostFrames = true;
        _next = buffer.firstNumber();
    }
    const std::uint64_t until = span.end.value_or(buffer.endNumber());
    for (; _next < until; ++_next) {
        if (!_sink->write(buffer.frame(_next)))
            return true;
    }
    if (!span.end)
        return false;
    _sink->finish(_startKept && !_lostFrames);
    return true;
}

void SongCapture::cut() {
    _sink->finish(false);
}

}  // namespace orvanta
