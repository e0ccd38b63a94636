#include "engine/stream_assembler.h"

#include <algorithm>
#include <utility>

namespace orvanta {

namespace {

constexpr std::size_t maxCompared = 8;
constexpr std::size_t minCompared = 3;

}  // namespace

StreamAssembler::StreamAssembler(FrameCallback onFrame, JoinCallback onJoin)
    : _onFrame(std::move(onFrame)), _onJoin(std::move(onJoin)) {}

void StreamAssembler::newConnection() {
    _pending.clear();
    _followed.clear();
    _uncertain = false;
    if (!_history.empty())
        _resolving = true;
}

void StreamAssembler::add(AudioFrame frame) {
    if (!_followed.empty()) {
        _follow(frame);
        return;
    }
    if (_resolving) {
        _pending.push_back(std::move(frame));
        if (_pending.size() == decisionFrames)
            _resolve();
        return;
    }
    _keep(frame);
}

void StreamAssembler::connectionEnded() {
    // With nothing pending, _resolving stays set and the next connection's frames settle the join.
    if (_resolving && !_pending.empty())
        _resolve();
}

void StreamAssembler::_keep(const AudioFrame& frame) {
    // Silent frames are passed on but not remembered: they resemble one another and would give
    // false matches.
    if (!frame.silent()) {
        _history.push_back(frame);
        _historySeconds += frame.duration();
        // At least one frame stays, even one longer than the limit, so the history never becomes
        // empty again.
        while (_historySeconds > historyLimit && _history.size() >= 2) {
            _historySeconds -= _history.front().duration();
            _history.pop_front();
        }
    }
    _onFrame(frame);
}

std::optional<StreamAssembler::Overlap> StreamAssembler::_findOverlap() {
    // Hash → history positions, as one sorted array: (hash, position) ascending.
    auto& positions = _positions;
    positions.clear();
    positions.reserve(_history.size());
    for (std::size_t q = 0; q < _history.size(); ++q)
        positions.emplace_back(_history[q].hash(), q);
    std::sort(positions.begin(), positions.end());

    std::vector<std::size_t> agreeing;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        const AudioFrame& first = _pending[i];
        const auto lower = std::lower_bound(positions.begin(), positions.end(),
                                            std::pair{first.hash(), std::size_t{0}});
        auto candidate = lower;
        while (candidate != positions.end() && candidate->first == first.hash())
            ++candidate;
        const std::size_t pendingLeft = _pending.size() - i;
        // Latest history occurrence first.
        while (candidate != lower) {
            --candidate;
            const std::size_t q = candidate->second;
            const std::size_t count = std::min({_history.size() - q, pendingLeft, maxCompared});
            if (count < minCompared && count < pendingLeft)
                continue;
            bool match = true;
            for (std::size_t j = 0; j < count && match; ++j) {
                match = _history[q + j].sameAudio(_pending[i + j]);
            }
            if (match)
                agreeing.push_back(q);
        }
        // A few compared frames place audio that never repeats, but not the identical frames of
        // silence: only what agrees up to the end of the overlap counts.
        std::erase_if(agreeing, [&](std::size_t q) { return !_agreesThroughout(q, i); });
        if (!agreeing.empty())
            return Overlap{std::move(agreeing), i};
    }
    return std::nullopt;
}

bool StreamAssembler::_agreesThroughout(std::size_t q, std::size_t i) const {
    const std::size_t count = std::min(_history.size() - q, _pending.size() - i);
    for (std::size_t j = 0; j < count; ++j) {
        if (!_history[q + j].sameAudio(_pending[i + j]))
            return false;
    }
    return true;
}

void StreamAssembler::_resolve() {
    _resolving = false;
    auto overlap = _findOverlap();
    // Taken out first: a callback below may start the next connection.
    std::vector<AudioFrame> pending = std::exchange(_pending, {});
    if (!overlap) {
        _report(JoinResult{false, 0.0, 0});
        for (const auto& frame : pending)
            _keep(frame);
        return;
    }
    // Each pending frame from the first repeat on is a repeat while one of the alignments
    // expects it; the rest pass on, or start the decision afresh.
    _followed = std::move(overlap->q);
    _damaged = static_cast<int>(overlap->i);
    _skippedSeconds = 0;
    _distinct = false;
    bool afresh = false;
    for (std::size_t k = overlap->i; k < pending.size(); ++k) {
        if (afresh)
            _pending.push_back(pending[k]);
        else if (!_followed.empty())
            afresh = _follow(pending[k]);
        else
            _keep(pending[k]);
    }
}

// Drops the frame while it repeats the history at one of the remaining alignments, and reports
// the join once the only one left has had all its repeats. A frame that none of them expected
// sets them all aside: the join is decided afresh from it (true).
bool StreamAssembler::_follow(const AudioFrame& frame) {
    // An alignment whose repeats are over takes this frame for new audio.
    const bool ended = std::erase(_followed, _history.size()) > 0;
    std::erase_if(_followed, [&](std::size_t next) { return !_history[next].sameAudio(frame); });
    if (_followed.empty()) {
        if (ended) {
            _report(JoinResult{true, _skippedSeconds, _damaged});
            _keep(frame);
            return false;
        }
        // What was dropped may not have been repeats: whatever comes of it, not lossless.
        _uncertain = true;
        _resolving = true;
        _pending.push_back(frame);
        return true;
    }
    for (auto& next : _followed)
        ++next;
    _uncertain = _uncertain || ended;
    _distinct = _distinct || _occursOnce(frame);
    _skippedSeconds += frame.duration();
    if (_followed.size() == 1 && _followed.front() == _history.size()) {
        _followed.clear();
        _report(JoinResult{true, _skippedSeconds, _damaged});
    }
    return false;
}

bool StreamAssembler::_occursOnce(const AudioFrame& frame) const {
    const auto first = std::lower_bound(_positions.begin(), _positions.end(),
                                        std::pair{frame.hash(), std::size_t{0}});
    return first != _positions.end() && first->first == frame.hash() &&
           (first + 1 == _positions.end() || (first + 1)->first != frame.hash());
}

void StreamAssembler::_report(const JoinResult& join) {
    // Frames that recur all over the history, such as silence, do not show where the new
    // connection is: without one that occurs once, a repeat is as likely as new audio.
    _onJoin(_uncertain || (join.lossless && !_distinct) ? JoinResult{} : join);
}

}  // namespace orvanta
