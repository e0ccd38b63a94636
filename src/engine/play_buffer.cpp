/*
 * Keeps audio frames in a queue numbered and timed by arrival, with one cursor for what was
 * written to the player and one for what it has reached. Frames enter through append and leave
 * through popOldest, which pulls both cursors and a pending jump along, so that none is left on a
 * removed frame. setPlayer moves the reached cursor forward, but not past the written one.
 */
#include "engine/play_buffer.h"

#include <algorithm>

namespace orvanta {

void PlayBuffer::append(const AudioFrame& frame) {
    if (_titlePending) {
        // Before the push, endNumber() is the number the new frame is about to get.
        _marks.push_back(TitleMark{endNumber(), std::move(_pendingTitle)});
        _pendingTitle.reset();
        _titlePending = false;
    }
    _frames.push_back(Slot{frame, _end});
    _end += frame.duration();
    _bytes += frame.size();
}

void PlayBuffer::markTitle(std::optional<QString> title) {
    // The newest title known: pending, else the last mark, else the folded one. A repeat of it
    // adds no mark.
    const std::optional<QString>& latest = _titlePending    ? _pendingTitle
                                           : _marks.empty() ? _before.title
                                                            : _marks.back().title;
    if (title == latest)
        return;
    _pendingTitle = std::move(title);
    _titlePending = true;
}

void PlayBuffer::popOldest() {
    _bytes -= _frames.front().frame.size();
    _frames.pop_front();
    ++_first;
    _serve = std::max(_serve, _first);
    _heard = std::max(_heard, _first);
    if (_jump)
        _jump = std::max(*_jump, _first);
    // The marks of frames gone are folded into the title they leave in effect.
    while (!_marks.empty() && _marks.front().frame < _first) {
        _before = std::move(_marks.front());
        _marks.pop_front();
    }
}

void PlayBuffer::beginConnection() {
    if (_jump)
        _serve = *std::exchange(_jump, std::nullopt);
    _connectionStart = startOf(_serve);
    _connectionFrame = _serve;
    _playerSeconds = 0;
    _heard = _serve;
}

void PlayBuffer::setPlayer(double seconds) {
    _playerSeconds = seconds;
    const double at = _connectionStart + seconds;
    // A frame counts as reached once it begins: with starts 0, 0.5 and 1.0, position 0.5 gives
    // _heard 2.
    while (_heard < _serve && _slot(_heard).start <= at)
        ++_heard;
}

double PlayBuffer::historySeconds() const {
    return empty() ? 0.0 : std::max(0.0, _readTime() - startOf(_first));
}

std::uint64_t PlayBuffer::frameAt(double seconds) const {
    const auto after =
        std::upper_bound(_frames.begin(), _frames.end(), seconds,
                         [](double at, const Slot& slot) { return at < slot.start; });
    if (after == _frames.begin())
        return _first;
    // One back from the first later start: with starts 0, 0.5 and 1.0, time 0.7 gives the second
    // frame.
    return _first + static_cast<std::uint64_t>(after - _frames.begin()) - 1;
}

void PlayBuffer::jumpTo(std::optional<std::uint64_t> frame) {
    if (frame)
        frame = std::clamp(*frame, _first, endNumber());
    // The end number is allowed: it stands for the next frame to arrive.
    _jump = frame;
}

double PlayBuffer::_readTime() const {
    if (_jump)
        return startOf(*_jump);
    return std::max(_connectionStart + _playerSeconds, empty() ? _end : startOf(_first));
}

const PlayBuffer::TitleMark& PlayBuffer::markBefore(std::uint64_t number) const {
    const auto after =
        std::lower_bound(_marks.begin(), _marks.end(), number,
                         [](const TitleMark& mark, std::uint64_t n) { return mark.frame < n; });
    return after == _marks.begin() ? _before : *std::prev(after);
}

}  // namespace orvanta
