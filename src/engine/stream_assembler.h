#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio_frame.h"

namespace orvanta {

// The decision taken when a new connection was joined to the audio already passed on.
// A gap is lossless false, 0 seconds, 0 frames.
struct JoinResult {
    bool lossless = false;
    double repeatedSeconds = 0;  // duration of the repeated frames dropped at the join
    int damagedFrames = 0;       // frames before the matching point that were dropped

    bool operator==(const JoinResult&) const = default;
};

// Sits between the frame splitter and the engine's queue. Remembers the last 90 s of frames
// passed on; after a reconnect holds the new connection's frames back until 48 have arrived (or
// the connection ends), finds where they repeat the remembered audio, drops the repeats and
// reports the join. A JoinResult always reaches onJoin before the first frame after the join
// reaches onFrame. The first connection (empty history) is never held back.
//
// Encoders make silence of identical frames, so a few compared frames may agree with the history
// at several places; an alignment counts only when the whole overlap agrees with it. From the
// first repeat on, each new frame is dropped while it repeats the history at one of the
// alignments left. The join is lossless when one was left, alone, when its repeats ended, and
// at least one of the repeats occurs only once in the history; a frame that repeats at none of
// them means that what was dropped may have been new audio, so the join is decided afresh from
// that frame on and reported as a gap.
class StreamAssembler {
public:
    using FrameCallback = std::function<void(const AudioFrame&)>;
    using JoinCallback = std::function<void(const JoinResult&)>;

    static constexpr double historyLimit = 90.0;
    static constexpr std::size_t decisionFrames = 48;

    StreamAssembler(FrameCallback onFrame, JoinCallback onJoin);

    // A new station connection was accepted; none of its frames has arrived yet.
    void newConnection();
    // One frame of the current connection, in stream order.
    void add(AudioFrame frame);
    // After every connection attempt, whatever its outcome: decides a pending join now.
    void connectionEnded();

    std::size_t historyFrames() const { return _history.size(); }
    double historySeconds() const { return _historySeconds; }
    std::size_t pendingFrames() const { return _pending.size(); }

private:
    struct Overlap {
        std::vector<std::size_t> q;  // history positions where the pending frames may continue
        std::size_t i;               // first pending frame that repeats the history
    };

    std::optional<Overlap> _findOverlap();
    bool _agreesThroughout(std::size_t q, std::size_t i) const;
    void _resolve();
    bool _follow(const AudioFrame& frame);
    bool _occursOnce(const AudioFrame& frame) const;
    // A gap instead when frames may have been dropped that were not repeats, or when every
    // repeat also occurs elsewhere in the history.
    void _report(const JoinResult& join);
    void _keep(const AudioFrame& frame);

    FrameCallback _onFrame;
    JoinCallback _onJoin;
    std::deque<AudioFrame> _history;
    double _historySeconds = 0;
    std::vector<AudioFrame> _pending;
    bool _resolving = false;
    double _skippedSeconds = 0;
    int _damaged = 0;
    // While the new frames repeat the history: the position each remaining alignment expects.
    std::vector<std::size_t> _followed;
    bool _uncertain = false;  // this join dropped a frame that may have been new audio
    bool _distinct = false;   // one of the repeats occurs only once in the history
    // The history's (hash, position) pairs in ascending order, made for the latest decision.
    std::vector<std::pair<std::uint32_t, std::size_t>> _positions;
};

}  // namespace orvanta
