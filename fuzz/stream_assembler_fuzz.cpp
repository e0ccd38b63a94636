// StreamAssembler on arbitrary sequences of connection events and frames. The frames come from a
// simulated station that replays recent audio on each new connection and now and then goes
// quiet, as LAME encodes silence: runs of identical frames. A connection may begin with a few
// damaged or silent frames; after its end nothing arrives until the next one. Frames last 26 ms,
// so the history holds its real 3445 frames.
//
// The oracle: what is passed on is the station's audio as it was sent, up to the identical frames
// of silence. After a lossless join the audio goes on where the old connection stopped; when the
// new connection certainly repeats what was passed on, even a gap passes no frame on twice.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/stream_assembler.h"
#include "support/generated_frames.h"

namespace {

using namespace orvanta;

void check(bool condition) {
    if (!condition)
        std::abort();
}

AudioFrame frameWithKey(std::uint32_t key) {
    return AudioFrame(QByteArray(reinterpret_cast<const char*>(&key), sizeof key),
                      testing::mp3FrameSeconds);
}

// What the station sends, position by position.
class Station {
public:
    // Silence as LAME makes it at 44.1 kHz, 49 frames to a period: 23 identical frames, two
    // others, 22 identical frames and the same two others again.
    void goQuiet(std::size_t frames) { _quietUntil = _keys.size() + frames; }

    std::size_t live() const { return _keys.size(); }

    AudioFrame frameAt(std::size_t position) {
        while (_keys.size() <= position)
            _append();
        return frameWithKey(_keys[position]);
    }
    // Frames that are not silence, before `position` (at most live()).
    std::size_t audibleBefore(std::size_t position) const { return _audible[position]; }

private:
    void _append() {
        const std::size_t position = _keys.size();
        std::uint32_t key = static_cast<std::uint32_t>(position);
        if (position < _quietUntil) {
            if (!_quietSince || *_quietSince + 1 != position)
                _phase = 0;
            const std::size_t phase = _phase++ % 49;
            key = phase == 23 || phase == 47   ? 0xF0000001u
                  : phase == 24 || phase == 48 ? 0xF0000002u
                                               : 0xF0000000u;
            _quietSince = position;
        }
        _audible.push_back(_audible.back() + (position < _quietUntil ? 0 : 1));
        _keys.push_back(key);
    }

    std::vector<std::uint32_t> _keys;
    std::vector<std::size_t> _audible{0};
    std::size_t _quietUntil = 0;
    std::optional<std::size_t> _quietSince;
    std::size_t _phase = 0;
};

// Follows what the assembler passes on against what was sent.
class Listener {
public:
    explicit Listener(Station& station) : _station(station) {}

    // `position` is none for a frame that is not the station's audio.
    void sent(const AudioFrame& frame, std::optional<std::size_t> position) {
        _sent.push_back({frame, position});
    }
    void newConnection(std::size_t burstStart) {
        _certainRepeat = _last && !_afterForeign && _contiguousFrom <= burstStart &&
                         burstStart + 2 <= *_last && *_last - burstStart < 3000;
    }

    void joined(const JoinResult& join) {
        check(join.repeatedSeconds >= 0 && join.damagedFrames >= 0);
        check(join.damagedFrames < 48);
        if (!join.lossless)
            check(join.repeatedSeconds == 0 && join.damagedFrames == 0);
        _join = join;
    }

    void passed(const AudioFrame& frame) {
        // Frames are passed on in the order they were sent, some left out.
        while (_cursor < _sent.size() &&
               _sent[_cursor].frame.bytes().constData() != frame.bytes().constData())
            ++_cursor;
        check(_cursor < _sent.size());
        const std::optional<std::size_t> position = _sent[_cursor++].position;
        if (_cursor > 4096) {  // what lies behind is never passed on any more
            _sent.erase(_sent.begin(), _sent.begin() + static_cast<std::ptrdiff_t>(_cursor));
            _cursor = 0;
        }
        if (!position) {
            _afterForeign = true;
            return;
        }
        const std::size_t p = *position;
        if (_last) {
            const std::size_t last = *_last;
            // Frames passed on twice or left out between the two, if any, are all silence.
            const std::size_t from = std::min(p, last + 1);
            const std::size_t to = std::max(p, last + 1);
            const bool silenceBetween = _station.audibleBefore(to) == _station.audibleBefore(from);
            if (!_join)
                check(p == last + 1);
            else if (_join->lossless)
                check(silenceBetween);
            else if (_certainRepeat)
                check(p > last || silenceBetween);
            if (p != last + 1 || _afterForeign)
                _contiguousFrom = p;
        }
        _last = p;
        _join.reset();
        _afterForeign = false;
    }

private:
    struct Sent {
        AudioFrame frame;
        std::optional<std::size_t> position;
    };
    Station& _station;
    std::vector<Sent> _sent;
    std::size_t _cursor = 0;
    std::optional<std::size_t> _last;  // the station's last frame passed on
    std::size_t _contiguousFrom = 0;   // passed on without a break from here to _last
    bool _afterForeign = false;
    std::optional<JoinResult> _join;  // the latest join since _last
    bool _certainRepeat = false;  // the connection repeats at least 3 frames passed on, unbroken
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Station station;
    Listener listener(station);
    std::size_t added = 0;
    std::size_t passed = 0;
    StreamAssembler assembler(
        [&](const AudioFrame& frame) {
            ++passed;
            listener.passed(frame);
        },
        [&](const JoinResult& join) { listener.joined(join); });
    auto add = [&](const AudioFrame& frame, std::optional<std::size_t> position) {
        listener.sent(frame, position);
        assembler.add(frame);
        ++added;
    };
    std::size_t position = 0;  // what the current connection sends next
    bool connected = true;     // the first connection, whose frames pass straight through
    bool audioSent = false;    // the current connection has sent the station's audio
    int foreign = 0;           // damaged or silent frames at the current connection's start
    std::uint32_t damaged = 0;
    const auto atStart = [&] { return connected && !audioSent && foreign < 8; };
    for (std::size_t k = 0; k < size; ++k) {
        const std::uint8_t op = data[k];
        const std::uint8_t arg = k + 1 < size ? data[k + 1] : 0;
        if (op < 4) {
            if (connected)
                assembler.connectionEnded();  // as the engine does after every connection
            assembler.newConnection();
            const std::size_t back = arg * 4u;
            position = station.live() > back ? station.live() - back : 0;  // the station's burst
            listener.newConnection(position);
            connected = true;
            audioSent = false;
            foreign = 0;
            ++k;
        } else if (op < 8) {
            assembler.connectionEnded();
            connected = false;
        } else if (op < 12) {
            if (atStart()) {
                add(*silentFrameLike(testing::mp3Frame(0)), std::nullopt);
                ++foreign;
            }
        } else if (op < 16) {
            if (atStart()) {
                add(frameWithKey(0x80000000u | damaged++), std::nullopt);
                ++foreign;
            }
            ++k;
        } else if (op < 24) {
            station.goQuiet(arg * 2u);
            ++k;
        } else if (connected) {
            for (int n = 0; n < (op - 24) % 24 + 1; ++n) {
                add(station.frameAt(position), position);
                ++position;
            }
            audioSent = true;
        }
        check(assembler.pendingFrames() < StreamAssembler::decisionFrames);
        check(assembler.historySeconds() <= StreamAssembler::historyLimit ||
              assembler.historyFrames() == 1);
        check(passed <= added);
    }
    return 0;
}
