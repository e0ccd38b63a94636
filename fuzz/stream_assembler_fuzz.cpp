// StreamAssembler on arbitrary sequences of connection events and frames. The frames come from a
// simulated station that replays recent audio on each new connection, mixed with damaged,
// silent and unrelated frames, so that joins of every kind happen.

#include <cstdlib>
#include <vector>

#include "engine/stream_assembler.h"
#include "support/generated_frames.h"

namespace {

using namespace orvanta;

void check(bool condition) {
    if (!condition)
        std::abort();
}

const AudioFrame& frameFor(std::uint32_t seed) {
    // A fixed alphabet of frames keeps each run fast. Their durations (0.1 to 0.5 s, which the
    // assembler takes as given) keep the history at a few hundred frames, so that many joins fit
    // in one run.
    static const std::vector<AudioFrame> frames = [] {
        std::vector<AudioFrame> all;
        for (std::uint32_t s = 0; s < 4096; ++s) {
            all.emplace_back(testing::mp3Frames(1, s), 0.1 * (1 + s % 5));
        }
        return all;
    }();
    return frames[seed % frames.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t added = 0;
    std::size_t passed = 0;
    StreamAssembler assembler([&](const AudioFrame&) { ++passed; },
                              [&](const JoinResult& join) {
                                  check(join.repeatedSeconds >= 0 && join.damagedFrames >= 0);
                                  check(join.damagedFrames < 48);
                                  if (!join.lossless) {
                                      check(join.repeatedSeconds == 0 && join.damagedFrames == 0);
                                  }
                              });
    std::uint32_t live = 0;      // the station's newest frame
    std::uint32_t position = 0;  // what the current connection sends next
    for (std::size_t k = 0; k < size; ++k) {
        const std::uint8_t op = data[k];
        const std::uint8_t arg = k + 1 < size ? data[k + 1] : 0;
        if (op < 4) {
            assembler.newConnection();
            position = live > arg * 4u ? live - arg * 4u : 0;  // the station's burst
            ++k;
        } else if (op < 8) {
            assembler.connectionEnded();
        } else if (op < 12) {
            assembler.add(*silentFrameLike(frameFor(0)));
            ++added;
        } else if (op < 16) {
            assembler.add(frameFor(arg + 1000u));  // damaged or unrelated
            ++added;
            ++k;
        } else {
            for (int n = 0; n < (op - 16) % 24 + 1; ++n) {
                assembler.add(frameFor(position++));
                ++added;
            }
            live = std::max(live, position);
        }
        check(assembler.pendingFrames() < StreamAssembler::decisionFrames);
        check(assembler.historySeconds() <= StreamAssembler::historyLimit ||
              assembler.historyFrames() == 1);
        check(passed <= added);
    }
    return 0;
}
