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
    _skipLeft = 0;
    _followed.clear();
    if (!_history.empty())
        _resolving = true;
}

void StreamAssembler::add(AudioFrame frame) {
    if (_skipLeft >= 1) {
        --_skipLeft;
        _skippedSeconds += frame.duration();
        if (_skipLeft == 0)
            _onJoin(JoinResult{true, _skippedSeconds, _damaged});
        return;
    }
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
    if (_resolving && !_pending.empty())
        _resolve();
}

void StreamAssembler::_keep(const AudioFrame& frame) {
    if (!frame.silent()) {
        _history.push_back(frame);
        _historySeconds += frame.duration();
        while (_historySeconds > historyLimit && _history.size() >= 2) {
            _historySeconds -= _history.front().duration();
            _history.pop_front();
        }
    }
    _onFrame(frame);
}

std::optional<StreamAssembler::Overlap> StreamAssembler::_findOverlap() const {
    // Hash → history positions, as one sorted array: (hash, position) ascending.
    std::vector<std::pair<std::uint32_t, std::size_t>> positions;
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
        // A few compared frames place audio that never repeats, but not a run of identical
        // frames: there only what agrees up to the end of the overlap counts.
        if (agreeing.size() > 1)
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
        _onJoin(JoinResult{false, 0.0, 0});
        for (const auto& frame : pending)
            _keep(frame);
        return;
    }
    const int damaged = static_cast<int>(overlap->i);
    if (overlap->q.size() > 1) {
        _followed = std::move(overlap->q);
        _uncertain = false;
        _damaged = damaged;
        _skippedSeconds = 0;
        for (std::size_t k = overlap->i; k < pending.size(); ++k) {
            if (_followed.empty())
                _keep(pending[k]);
            else
                _follow(pending[k]);
        }
        return;
    }
    const std::size_t hr = _history.size() - overlap->q.front();
    const std::size_t pr = pending.size() - overlap->i;
    if (hr > pr) {
        _skipLeft = static_cast<int>(hr - pr);
        _damaged = damaged;
        _skippedSeconds = 0;
        for (std::size_t k = overlap->i; k < pending.size(); ++k) {
            _skippedSeconds += pending[k].duration();
        }
        return;
    }
    double repeated = 0;
    for (std::size_t k = overlap->i; k < overlap->i + hr; ++k)
        repeated += pending[k].duration();
    _onJoin(JoinResult{true, repeated, damaged});
    for (std::size_t k = overlap->i + hr; k < pending.size(); ++k)
        _keep(pending[k]);
}

// Drops the frame while it repeats the history at one of the remaining alignments; the first
// frame that repeats at none of them ends the join.
void StreamAssembler::_follow(const AudioFrame& frame) {
    // An alignment whose repeats are over takes this frame for new audio.
    const bool ended = std::erase(_followed, _history.size()) > 0;
    std::erase_if(_followed, [&](std::size_t next) { return !_history[next].sameAudio(frame); });
    if (!_followed.empty()) {
        for (auto& next : _followed)
            ++next;
        _uncertain = _uncertain || ended;
        _skippedSeconds += frame.duration();
        return;
    }
    // Lossless only when the alignment whose repeats just ended was the last one left.
    _onJoin(ended && !_uncertain ? JoinResult{true, _skippedSeconds, _damaged} : JoinResult{});
    _keep(frame);
}

}  // namespace orvanta
