#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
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
// Encoders make silence of identical frames, so inside it several places of the history may
// agree with the new frames. An alignment is then taken only when the whole overlap supports it
// alone; while several remain, the new frames are dropped as long as they repeat the history at
// any of them (never a repeat, at most some silence lost) and the join is a gap unless all but
// one of them were ruled out before its repeats ended.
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

    std::optional<Overlap> _findOverlap() const;
    bool _agreesThroughout(std::size_t q, std::size_t i) const;
    void _resolve();
    void _follow(const AudioFrame& frame);
    void _keep(const AudioFrame& frame);

    FrameCallback _onFrame;
    JoinCallback _onJoin;
    std::deque<AudioFrame> _history;
    double _historySeconds = 0;
    std::vector<AudioFrame> _pending;
    bool _resolving = false;
    int _skipLeft = 0;
    double _skippedSeconds = 0;
    int _damaged = 0;
    // While several alignments remain: the history position each one expects next.
    std::vector<std::size_t> _followed;
    bool _uncertain = false;  // a frame was dropped that one of them took for new audio
};

}  // namespace orvanta
