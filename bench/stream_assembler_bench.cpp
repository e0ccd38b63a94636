// The join decision on a full 90 s history (3445 frames of 26 ms) with 48 pending frames, and a
// whole join inside a long silence.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/stream_assembler.h"
#include "support/generated_frames.h"

namespace {

using namespace orvanta;
using testing::mp3Frame;

constexpr std::uint32_t historyFrames = 3445;

struct FullHistory {
    std::uint32_t passed = 0;
    std::uint32_t joins = 0;
    StreamAssembler assembler{[this](const AudioFrame&) { ++passed; },
                              [this](const JoinResult&) { ++joins; }};

    FullHistory() {
        for (std::uint32_t seed = 0; seed < historyFrames; ++seed) {
            assembler.add(mp3Frame(seed));
        }
    }
};

// Holds 47 frames back, then times the 48th, whose arrival runs the decision.
template <typename PendingFor>
void timeDecision(benchmark::State& state, FullHistory& history, PendingFor pendingFor) {
    std::uint32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<AudioFrame> pending = pendingFor(round++);
        history.assembler.newConnection();
        for (std::size_t k = 0; k + 1 < pending.size(); ++k)
            history.assembler.add(pending[k]);
        state.ResumeTiming();
        history.assembler.add(pending.back());
    }
    if (history.assembler.historyFrames() != historyFrames)
        state.SkipWithError("history not full");
}

// The usual reconnect: the new connection repeats the last 48 frames already passed on.
void losslessJoin(benchmark::State& state) {
    FullHistory history;
    std::vector<AudioFrame> repeat;
    for (std::uint32_t seed = historyFrames - 48; seed < historyFrames; ++seed) {
        repeat.push_back(mp3Frame(seed));
    }
    timeDecision(state, history, [&](std::uint32_t) { return repeat; });
}

// Nothing repeats: every pending frame is looked up in vain (the frames are then kept).
void gapJoin(benchmark::State& state) {
    FullHistory history;
    timeDecision(state, history, [](std::uint32_t round) {
        std::vector<AudioFrame> fresh;
        for (std::uint32_t k = 0; k < 48; ++k)
            fresh.push_back(mp3Frame(100000 + round * 48 + k));
        return fresh;
    });
}

// Silence as LAME makes it (49 frames to a period: 23 identical, two others, 22 identical, the
// same two) over the history's last 60 s, and a new connection that repeats 10 s of it: the
// 48 frames agree at dozens of places, each followed until one is left.
void silenceJoin(benchmark::State& state) {
    const auto silent = [](std::uint32_t k) {
        const std::uint32_t phase = k % 49;
        return mp3Frame(phase == 23 || phase == 47   ? 900001
                        : phase == 24 || phase == 48 ? 900002
                                                     : 900000);
    };
    constexpr std::uint32_t quiet = 2300;  // 60 s
    std::uint32_t passed = 0;
    StreamAssembler assembler([&](const AudioFrame&) { ++passed; }, [](const JoinResult&) {});
    for (std::uint32_t k = 0; k < historyFrames - quiet; ++k)
        assembler.add(mp3Frame(k));
    for (std::uint32_t k = 0; k < quiet; ++k)
        assembler.add(silent(k));
    std::vector<AudioFrame> repeat;
    for (std::uint32_t k = quiet - 383; k < quiet; ++k)
        repeat.push_back(silent(k));
    for (auto _ : state) {
        assembler.newConnection();
        for (const auto& frame : repeat)
            assembler.add(frame);
    }
    if (assembler.historyFrames() != historyFrames)
        state.SkipWithError("history not full");
}

BENCHMARK(losslessJoin)
    ->Name("Resolve/lossless_90s_history_48_pending")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(gapJoin)->Name("Resolve/gap_90s_history_48_pending")->Unit(benchmark::kMicrosecond);
BENCHMARK(silenceJoin)
    ->Name("Resolve/silence_60s_of_90s_history_10s_repeated")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
