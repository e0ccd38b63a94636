// The songs side of RadioEngine: saving songs from the frame their title arrived at, and
// recording the frames the player reaches.

#include "engine/radio_engine.h"

#include <algorithm>

namespace orvanta {

std::vector<SongSource::Song> RadioEngine::keptSongs() const {
    std::vector<Song> songs;
    if (_buffer.empty())
        return songs;
    const std::uint64_t first = _buffer.firstNumber();
    const auto add = [this, &songs, first](const PlayBuffer::TitleMark& mark) {
        if (mark.title)
            songs.push_back(
                Song{mark.frame, *mark.title, mark.frame >= first, _keptSeconds(mark.frame)});
    };
    add(_buffer.markBefore(first + 1));
    for (const auto& mark : _buffer.marks()) {
        if (mark.frame > first)
            add(mark);
    }
    return songs;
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
    const auto next = std::upper_bound(
        marks.begin(), marks.end(), titleFrame,
        [](std::uint64_t n, const PlayBuffer::TitleMark& mark) { return n < mark.frame; });
    if (next == marks.end())
        return std::nullopt;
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
    if (!capture.advance(_buffer))
        _captures.push_back(std::move(capture));
}

void RadioEngine::saveEverySong(double overlap, SinkForSong open) {
    _everySongOverlap = overlap;
    _everySong = std::move(open);
    // The songs that began before this call and are kept from their start.
    for (const auto& mark : _buffer.marks()) {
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
    if (auto recording = std::exchange(_recording, std::nullopt))
        recording->finish();
}

void RadioEngine::_advanceCaptures() {
    const auto& marks = _buffer.marks();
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
    if (_recording && !_recording->advance(_buffer))
        _recording.reset();
}

void RadioEngine::_endCaptures() {
    for (SongCapture& capture : std::exchange(_captures, {}))
        capture.cut();
    stopRecording();
    _everySong = nullptr;
}

}  // namespace orvanta
