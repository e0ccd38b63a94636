#include "engine/play_buffer.h"

#include <algorithm>

namespace orvanta {

namespace {

// An allocation's header, Qt's and the allocator's.
constexpr qsizetype allocationHeader = 32;

// What a mark holds: itself in the deque, and its title's characters.
qsizetype markBytes(const PlayBuffer::TitleMark& mark) {
    const qsizetype title =
        mark.title ? allocationHeader + mark.title->capacity() * qsizetype(sizeof(QChar)) : 0;
    return qsizetype(sizeof(PlayBuffer::TitleMark)) + title;
}

}  // namespace

qsizetype PlayBuffer::heldBytes(qsizetype frameBytes) {
    return qsizetype(sizeof(Slot)) + allocationHeader + frameBytes;
}

void PlayBuffer::append(const AudioFrame& frame) {
    if (_titlePending) {
        // A station may send a title with every frame: each one kept costs no more than it needs.
        if (_pendingTitle)
            _pendingTitle->squeeze();
        _marks.push_back(TitleMark{endNumber(), std::move(_pendingTitle)});
        _bytes += markBytes(_marks.back());
        _pendingTitle.reset();
        _titlePending = false;
    }
    _frames.push_back(Slot{frame, _end});
    _end += frame.duration();
    _bytes += heldBytes(frame.size());
}

void PlayBuffer::markTitle(std::optional<QString> title) {
    // The last title before a frame is the one marked there; one that returns to the title in
    // effect marks nothing.
    const std::optional<QString>& inEffect = _marks.empty() ? _before.title : _marks.back().title;
    _titlePending = title != inEffect;
    _pendingTitle = _titlePending ? std::move(title) : std::nullopt;
}

void PlayBuffer::popOldest() {
    _bytes -= heldBytes(_frames.front().frame.size());
    _frames.pop_front();
    ++_first;
    _serve = std::max(_serve, _first);
    _heard = std::max(_heard, _first);
    if (_jump)
        _jump = std::max(*_jump, _first);
    // The marks of frames gone are folded into the title they leave in effect.
    while (!_marks.empty() && _marks.front().frame < _first) {
        _bytes -= markBytes(_marks.front());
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
