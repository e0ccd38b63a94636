#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/audio_frame.h"

namespace orvanta {

// The engine's audio from the oldest kept frame to live, in one buffer: the history (frames the
// player has reached), then the reserve (written to the player but not yet played, then queued).
// Frames are numbered from 0 in the order they arrived, and each begins at a stream time: the
// seconds of audio that arrived before it. The player's reported position, counted from the frame
// its connection began at, says which frame it is at.
//
// A title is marked at the frame that arrives after it and takes effect when the player reaches
// that frame, so the title follows the sound and not the station's connection. At most one mark
// is kept per frame, and the marks count in bytes() with the frames: a station may send a title
// with every frame, or frames of a few bytes.
//
// A jump (back, to live, resume) names the frame the next player connection from byte 0 begins
// at; until that connection comes, the reserve counts from there.
class PlayBuffer {
public:
    // A title that took effect at `frame` (none: the station cleared it).
    struct TitleMark {
        std::uint64_t frame;
        std::optional<QString> title;
    };

    void append(const AudioFrame& frame);
    // A title that arrived after the last appended frame (none: the station cleared it); the last
    // one before the next frame is marked at it.
    void markTitle(std::optional<QString> title);
    // Removes the oldest frame.
    void popOldest();

    bool empty() const { return _frames.empty(); }
    std::size_t size() const { return _frames.size(); }
    const AudioFrame& oldest() const { return _frames.front().frame; }
    // A kept frame: firstNumber() <= number < endNumber().
    const AudioFrame& frame(std::uint64_t number) const { return _slot(number).frame; }
    std::uint64_t firstNumber() const { return _first; }
    std::uint64_t endNumber() const { return _first + _frames.size(); }
    // What the kept frames and title marks hold in memory, their bookkeeping included.
    qsizetype bytes() const { return _bytes; }
    // What a kept frame of `frameBytes` holds.
    static qsizetype heldBytes(qsizetype frameBytes);
    // Seconds from the oldest frame to live.
    double seconds() const { return _end - startOf(_first); }

    // The player connection: frames are written from `nextToServe`.
    bool hasUnserved() const { return _serve < endNumber(); }
    const AudioFrame& nextToServe() const { return _slot(_serve).frame; }
    void served() { ++_serve; }
    // A player connection from byte 0: it begins at the pending jump, else at the first frame
    // not yet written; the frames before it count as reached.
    void beginConnection();
    // The player's position within its connection.
    void setPlayer(double seconds);

    double servedSeconds() const { return startOf(_serve) - _connectionStart; }
    double queuedSeconds() const { return _end - startOf(_serve); }
    double playerSeconds() const { return _playerSeconds; }
    // Audio ahead of the listener: from the pending jump, else from the player's position.
    double reserve() const { return _end - _readTime(); }
    // Audio the listener has passed and can go back to.
    double historySeconds() const;
    // Frames the player has reached: the history's end, where the player is.
    std::uint64_t reached() const { return _heard; }
    // The frame at stream time `seconds` (clamped to the kept frames).
    std::uint64_t frameAt(double seconds) const;
    // Stream time at which frame `number` begins (live for the end).
    double startOf(std::uint64_t number) const {
        return number < endNumber() ? _slot(number).start : _end;
    }
    // Stream time at which the listener is (the pending jump's frame, else the player's place).
    double listenerTime() const { return _readTime(); }
    double liveTime() const { return _end; }
    // The frame the next connection from byte 0 begins at; none drops the jump.
    void jumpTo(std::optional<std::uint64_t> frame);
    const std::optional<std::uint64_t>& jump() const { return _jump; }

    // The title in effect where the player is.
    const std::optional<QString>& title() const { return markBefore(_heard).title; }
    // The marks at kept frames, oldest first.
    const std::deque<TitleMark>& marks() const { return _marks; }
    // The mark in effect for the frames before `number`: a kept one, or the one in effect at the
    // oldest kept frame, whose own frame may be gone ({0, none} before any title).
    const TitleMark& markBefore(std::uint64_t number) const;
    // The first frame of the current player connection.
    std::uint64_t connectionFrame() const { return _connectionFrame; }

private:
    struct Slot {
        AudioFrame frame;
        double start;
    };
    const Slot& _slot(std::uint64_t number) const { return _frames[number - _first]; }
    double _readTime() const;

    std::deque<Slot> _frames;
    std::uint64_t _first = 0;
    double _end = 0;
    qsizetype _bytes = 0;
    std::uint64_t _serve = 0;
    std::uint64_t _heard = 0;
    double _connectionStart = 0;
    std::uint64_t _connectionFrame = 0;
    double _playerSeconds = 0;
    std::optional<std::uint64_t> _jump;
    std::deque<TitleMark> _marks;
    TitleMark _before{0, std::nullopt};
    std::optional<QString> _pendingTitle;
    bool _titlePending = false;
};

}  // namespace orvanta
