// The songs side of RadioEngine: saving songs from the frame their title arrived at, and
// recording the station from where the listener is.

#include "engine/radio_engine.h"

#include <algorithm>

namespace orvanta {

namespace {

// The first mark at `frame` or later.
std::deque<PlayBuffer::TitleMark>::const_iterator markFrom(const PlayBuffer& buffer,
                                                           std::uint64_t frame) {
    const auto& marks = buffer.marks();
    return std::lower_bound(
        marks.begin(), marks.end(), frame,
        [](const PlayBuffer::TitleMark& mark, std::uint64_t n) { return mark.frame < n; });
}

}  // namespace

// The oldest song is handled apart because its title may have arrived before the oldest kept
// frame. Later songs come straight from the marks and so are always listed as kept from their
// start.
std::vector<SongSource::Song> RadioEngine::keptSongs(std::uint64_t fromTitleFrame) const {
    std::vector<Song> songs;
    const std::optional<Song> oldest = oldestKeptSong();
    if (!oldest)
        return songs;
    if (oldest->titleFrame >= fromTitleFrame)
        songs.push_back(*oldest);
    const auto end = _buffer.marks().end();
    // The + 1 keeps the oldest song from being listed twice: with its title at 500, the search
    // starts at 501 for `fromTitleFrame` 0 and at 900 for 900.
    for (auto mark = markFrom(_buffer, std::max(oldest->titleFrame + 1, fromTitleFrame));
         mark != end; ++mark) {
        // A mark without a title only ends the song before it.
        if (mark->title)
            songs.push_back(Song{mark->frame, *mark->title, true, _keptSeconds(mark->frame)});
    }
    return songs;
}

std::optional<SongSource::Song> RadioEngine::oldestKeptSong() const {
    if (_buffer.empty())
        return std::nullopt;
    const std::uint64_t first = _buffer.firstNumber();
    // Asking for the mark before first + 1 also finds one that lies exactly on the oldest frame.
    const PlayBuffer::TitleMark& atOldest = _buffer.markBefore(first + 1);
    if (atOldest.title)
        return Song{atOldest.frame, *atOldest.title, atOldest.frame >= first,
                    _keptSeconds(atOldest.frame)};
    // Cleared at the oldest frame: the next mark names a song, as two marks in a row differ.
    const auto next = markFrom(_buffer, first + 1);
    if (next == _buffer.marks().end() || !next->title)
        return std::nullopt;
    return Song{next->frame, *next->title, true, _keptSeconds(next->frame)};
}

std::optional<SongSource::Song> RadioEngine::playingSong() const {
    const PlayBuffer::TitleMark& mark = _buffer.markBefore(_buffer.reached());
    if (!mark.title || _buffer.empty())
        return std::nullopt;
    return Song{mark.frame, *mark.title, mark.frame >= _buffer.firstNumber(),
                _keptSeconds(mark.frame)};
}

std::optional<double> RadioEngine::_keptSeconds(std::uint64_t titleFrame) const {
    const auto& marks = _buffer.marks();
    // upper_bound passes over the mark at `titleFrame` itself. Whatever mark follows ends the
    // song, even one that clears the title; without one the length is still open.
    const auto next = std::upper_bound(
        marks.begin(), marks.end(), titleFrame,
        [](std::uint64_t n, const PlayBuffer::TitleMark& mark) { return n < mark.frame; });
    if (next == marks.end())
        return std::nullopt;
    // When the title's frame is gone, only what is left counts: with a title at 800, the oldest
    // frame at 1000 and the next mark at 1500, the length runs from 1000 to 1500.
    return _buffer.startOf(next->frame) -
           _buffer.startOf(std::max(titleFrame, _buffer.firstNumber()));
}

void RadioEngine::saveSong(std::uint64_t titleFrame, double overlap,
                           std::shared_ptr<FrameSink> sink) {
    if (_stopped) {
        sink->finish(false);
        return;
    }
    SongCapture capture(_buffer, titleFrame, overlap, std::move(sink));
    // advance() returns true once the capture is done, so a song that is already complete is never
    // queued.
    if (!capture.advance(_buffer))
        _captures.push_back(std::move(capture));
}

void RadioEngine::saveEverySong(double overlap, SinkForSong open) {
    _everySongOverlap = overlap;
    // Must be set before the loop, as _saveEvery() does nothing without it.
    _everySong = std::move(open);
    // The songs that began before this call and are kept from their start.
    for (const auto& mark : _buffer.marks()) {
        // With no first mark noted, value_or() compares each frame with itself and nothing is
        // saved. With the first at 100, the mark at 100 is skipped and one at 400 is saved.
        if (mark.frame > _firstMarkFrame.value_or(mark.frame))
            _saveEvery(mark);
    }
    std::erase_if(_captures, [this](SongCapture& capture) { return capture.advance(_buffer); });
}

void RadioEngine::_saveEvery(const PlayBuffer::TitleMark& mark) {
    if (!mark.title || !_everySong)
        return;
    if (auto sink = _everySong(Song{mark.frame, *mark.title, true}))
        _captures.emplace_back(_buffer, mark.frame, _everySongOverlap, std::move(sink));
}

void RadioEngine::record(std::shared_ptr<FrameSink> sink) {
    stopRecording();
    if (_stopped) {
        sink->finish(false);
        return;
    }
    _recording.emplace(_buffer, std::move(sink));
}

void RadioEngine::stopRecording() {
    // _recording is already empty while finish() runs, so a nested call would find nothing to end.
    if (auto recording = std::exchange(_recording, std::nullopt))
        recording->finish(_buffer);
}

void RadioEngine::_advanceCaptures() {
    const auto& marks = _buffer.marks();
    // True only while the newest mark lies on the newest frame, such as mark 500 with end number
    // 501. This has to run once per added frame: a repeat would save the song twice, a skipped
    // frame could miss it.
    if (!marks.empty() && marks.back().frame + 1 == _buffer.endNumber()) {
        // The first title of the run names the song already on the air when it began.
        if (_firstMarkFrame)
            _saveEvery(marks.back());
        else
            _firstMarkFrame = marks.back().frame;
    }
    std::erase_if(_captures, [this](SongCapture& capture) { return capture.advance(_buffer); });
}

void RadioEngine::_advanceRecording() {
    // Here false means done, the reverse of SongCapture::advance().
    if (_recording && !_recording->advance(_buffer))
        _recording.reset();
}

void RadioEngine::_popOldest() {
    // The recording must see the oldest frame before popOldest() removes it.
    if (_recording && !_recording->keepOldest(_buffer))
        _recording.reset();
    _buffer.popOldest();
}

void RadioEngine::_endCaptures() {
    for (SongCapture& capture : std::exchange(_captures, {}))
        capture.cut();
    stopRecording();
    _everySong = nullptr;
}

}  // namespace orvanta
