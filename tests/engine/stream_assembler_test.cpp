/*
 * Checks how audio from a new connection is joined to what earlier connections delivered, so that
 * repeats are dropped and gaps are reported. Most tests fill the history through one connection,
 * clear the recorded events, open another and feed it numbered frames. The assembler holds those
 * frames back until 48 are pending or the connection ends, then looks for where they continue the
 * history. It reports a lossless join, or a gap with the held frames passed on. Both of its
 * callbacks append to one event list, from which the tests read order and content.
 */
#include <gtest/gtest.h>

#include "engine/stream_assembler.h"
#include "support/generated_frames.h"

namespace orvanta {
namespace {

using testing::mp3Frame;
using testing::mp3FrameIndex;

constexpr double frameSeconds = 1152.0 / 44100.0;

// Records what the assembler passes on and reports, in one ordered list, so that tests can
// check that a report comes before the frames after it.
struct Assembled {
    // Either a report, with join set, or a passed-on frame, with join empty. Test join and not
    // seed to tell them apart: reports carry seed 0, which is also the seed of a real frame.
    struct Event {
        std::optional<JoinResult> join;
        std::uint32_t frameHash = 0;
        std::uint32_t seed = 0;
    };
    std::vector<Event> events;
    // The callbacks capture this, so an Assembled must not be copied or moved once built. They
    // write to events, which is declared first and so outlives the assembler.
    StreamAssembler assembler{
        [this](const AudioFrame& frame) {
            events.push_back({std::nullopt, frame.hash(), mp3FrameIndex(frame)});
        },
        [this](const JoinResult& join) {
            events.push_back({join, 0, 0});
        }};

    void feed(const std::vector<std::uint32_t>& seeds) {
        for (auto seed : seeds)
            assembler.add(mp3Frame(seed));
    }
    // The first connection: frames 0 .. count-1 go straight through.
    void firstConnection(std::uint32_t count) {
        assembler.newConnection();
        feed(range(0, count));
        assembler.connectionEnded();
        // Clears only the recorded events. The assembler keeps its history, which the next
        // connection is matched against.
        events.clear();
    }
    std::vector<JoinResult> joins() const {
        std::vector<JoinResult> found;
        for (const auto& event : events) {
            if (event.join)
                found.push_back(*event.join);
        }
        return found;
    }
    // Seeds of the passed-on frames, in order.
    std::vector<std::uint32_t> passed() const {
        std::vector<std::uint32_t> seeds;
        for (const auto& event : events) {
            if (!event.join)
                seeds.push_back(event.seed);
        }
        return seeds;
    }
    // False for an empty list, so it also fails when nothing was reported at all.
    bool joinFirst() const { return !events.empty() && events.front().join; }

    static std::vector<std::uint32_t> range(std::uint32_t from, std::uint32_t to) {
        std::vector<std::uint32_t> seeds;
        for (auto s = from; s < to; ++s)
            seeds.push_back(s);
        return seeds;
    }
};

std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> a,
                                     const std::vector<std::uint32_t>& b) {
    // Appends to the by-value copy, so the caller's left operand is unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void expectJoin(const JoinResult& join, bool lossless, int repeatedFrames, int damaged) {
    EXPECT_EQ(join.lossless, lossless);
    EXPECT_NEAR(join.repeatedSeconds, repeatedFrames * frameSeconds, 1e-9);
    EXPECT_EQ(join.damagedFrames, damaged);
}

TEST(StreamAssembler, FirstConnectionPassesEverythingAndReportsNothing) {
    Assembled a;
    a.assembler.newConnection();
    a.feed(Assembled::range(0, 100));
    a.assembler.connectionEnded();
    EXPECT_EQ(a.passed(), Assembled::range(0, 100));
    EXPECT_TRUE(a.joins().empty());
}

TEST(StreamAssembler, RepeatFromHistoryFrame80IsDroppedAtFortyEightPending) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    // Frames 80..99 repeat the history and 100..126 are new, yet even the new ones wait until the
    // 48th frame brings the decision.
    a.feed(Assembled::range(80, 127));
    EXPECT_TRUE(a.events.empty());  // 47 held back
    a.feed({127});
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 20, 0);
    EXPECT_TRUE(a.joinFirst());
    EXPECT_EQ(a.passed(), Assembled::range(100, 128));
    // Once the join is settled, frames go straight through again.
    a.feed({128});
    EXPECT_EQ(a.passed().back(), 128u);
}

TEST(StreamAssembler, DamagedFramesBeforeTheMatchAreDroppedAndCounted) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    // 2 unknown frames and 46 from 95 on make exactly 48. The match starts at the third: 95..99
    // are the 5 repeats, the two before it count as damaged, and 100..140 are passed on.
    a.feed(std::vector<std::uint32_t>{4001, 4002} + Assembled::range(95, 141));
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 5, 2);
    EXPECT_TRUE(a.joinFirst());
    EXPECT_EQ(a.passed(), Assembled::range(100, 141));
}

TEST(StreamAssembler, SingleFrameOverlapIsAGap) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    // One matching frame is not enough evidence for a join, so 99 is passed on a second time with
    // the 47 new ones. Two matching frames are enough, as the test that ends after 98 and 99
    // shows.
    const auto pending = std::vector<std::uint32_t>{99} + Assembled::range(1000, 1047);
    a.feed(pending);
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], false, 0, 0);
    EXPECT_TRUE(a.joinFirst());
    EXPECT_EQ(a.passed(), pending);
}

TEST(StreamAssembler, RepeatsBeyondThePendingFramesAreDroppedBeforeTheReport) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    a.feed(Assembled::range(10, 58));  // repeats history frames 10 .. 57: 90 repeats in all
    EXPECT_TRUE(a.events.empty());
    // The place was found at the 48th frame, but the report waits until the last repeat has
    // arrived, because the connection could still end before reaching new audio.
    a.feed(Assembled::range(58, 99));  // 41 of the remaining 42 repeats
    EXPECT_TRUE(a.events.empty());
    a.feed({99});
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 90, 0);
    a.feed(Assembled::range(100, 103));
    EXPECT_EQ(a.passed(), Assembled::range(100, 103));
}

TEST(StreamAssembler, ConnectionEndingWithTwoRepeatsIsLosslessWithNothingPassed) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    a.feed({98, 99});
    // Ending the connection forces the decision with only two frames pending. Both repeat the
    // history, so the join is lossless although no new audio came.
    a.assembler.connectionEnded();
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 2, 0);
    EXPECT_TRUE(a.passed().empty());
}

TEST(StreamAssembler, ShortConnectionWithNewAudioIsAGapDecidedAtItsEnd) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    // Five frames are too few for a decision, so they stay held until the connection ends and are
    // then released as a gap.
    a.feed(Assembled::range(2000, 2005));
    EXPECT_TRUE(a.events.empty());
    a.assembler.connectionEnded();
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], false, 0, 0);
    EXPECT_EQ(a.passed(), Assembled::range(2000, 2005));
}

TEST(StreamAssembler, IdenticalFramesAlignAtTheLatestOccurrenceThatAgreesThroughout) {
    Assembled a;
    // History: 0..49, ten copies of one frame (777), then 50..59.
    a.assembler.newConnection();
    a.feed(Assembled::range(0, 50) + std::vector<std::uint32_t>(10, 777) +
           Assembled::range(50, 60));
    a.assembler.connectionEnded();
    a.events.clear();
    a.assembler.newConnection();
    // Three copies fit at several places among the ten in the history. Only the last three copies
    // are followed by 50, so only there do all later frames agree too: 3 + 10 repeats, leaving
    // 60..94 of the 48 fed.
    a.feed(std::vector<std::uint32_t>(3, 777) + Assembled::range(50, 95));
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 13, 0);  // three copies and 50..59
    EXPECT_EQ(a.passed(), Assembled::range(60, 95));
}

TEST(StreamAssembler, JoinAbandonedByAnEndedConnectionIsNeverReported) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    a.feed(Assembled::range(10, 68));  // decision at 48: 42 repeats left, 10 of them dropped
    a.assembler.connectionEnded();
    a.assembler.connectionEnded();  // a failed attempt before any connection: nothing to decide
    // The connection ended with 32 of the 90 repeats still to come, so neither a report nor a
    // frame may have gone out.
    EXPECT_TRUE(a.events.empty());

    a.assembler.newConnection();
    a.assembler.connectionEnded();  // accepted, but no frame arrived: still to be decided
    a.assembler.newConnection();
    // 90..99 are counted as 10 repeats, which shows that the abandoned join left the history
    // ending at frame 99.
    a.feed(Assembled::range(90, 138));
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], true, 10, 0);
    EXPECT_EQ(a.passed(), Assembled::range(100, 138));
}

TEST(StreamAssembler, HistoryKeepsNinetySecondsAndNoSilentFrames) {
    Assembled a;
    a.assembler.newConnection();
    // 4000 frames are about 104.5 s, so the oldest must go: 3445 frames last 89.99 s, and one more
    // would make 90.02 s.
    a.feed(Assembled::range(0, 4000));
    EXPECT_EQ(a.assembler.historyFrames(), 3445u);  // floor(90 / 0.0261224...)
    EXPECT_LE(a.assembler.historySeconds(), StreamAssembler::historyLimit);
    // Together with the check above, this shows that no more is removed than the limit requires:
    // less than one frame's length is left free.
    EXPECT_GT(a.assembler.historySeconds(), StreamAssembler::historyLimit - frameSeconds);

    const auto silent = silentFrameLike(mp3Frame(1));
    ASSERT_TRUE(silent);
    a.assembler.add(*silent);
    EXPECT_EQ(a.assembler.historyFrames(), 3445u);
    EXPECT_EQ(a.events.back().frameHash, 0u);  // passed on all the same
}

TEST(StreamAssembler, HistoryIsTrimmedOnlyAboveNinetySecondsAndKeepsTheNewestFrame) {
    Assembled a;
    a.assembler.newConnection();
    a.assembler.add(AudioFrame("x", 50.0));
    a.assembler.add(AudioFrame("y", 40.0));
    EXPECT_EQ(a.assembler.historyFrames(), 2u);  // exactly 90 s: nothing removed
    // The total becomes 185 s. Removing "x" leaves 135 s and removing "y" leaves 95 s, still over
    // the limit, but the newest frame stays so that the history is not emptied.
    a.assembler.add(AudioFrame("z", 95.0));
    EXPECT_EQ(a.assembler.historyFrames(), 1u);
    EXPECT_DOUBLE_EQ(a.assembler.historySeconds(), 95.0);
}

}  // namespace
}  // namespace orvanta
