#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "engine/stream_assembler.h"
#include "support/generated_frames.h"
#include "support/media_fixtures.h"

namespace orvanta {
namespace {

using testing::mp3Frame;
using testing::mp3FrameIndex;

constexpr double frameSeconds = 1152.0 / 44100.0;

// Records what the assembler passes on and reports, in one ordered list, so that tests can
// check that a report comes before the frames after it.
struct Assembled {
    struct Event {
        std::optional<JoinResult> join;
        std::uint32_t frameHash = 0;
        std::uint32_t seed = 0;
        const char* bytes = nullptr;  // the frame's shared bytes: which one of identical frames
    };
    std::vector<Event> events;
    StreamAssembler assembler{
        [this](const AudioFrame& frame) {
            events.push_back(
                {std::nullopt, frame.hash(), mp3FrameIndex(frame), frame.bytes().constData()});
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
    // Positions in `source` of the passed-on frames, in order.
    std::vector<std::size_t> passedFrom(const std::vector<AudioFrame>& source) const {
        std::map<const char*, std::size_t> position;
        for (std::size_t k = 0; k < source.size(); ++k)
            position[source[k].bytes().constData()] = k;
        std::vector<std::size_t> found;
        for (const auto& event : events) {
            if (!event.join)
                found.push_back(position.at(event.bytes));
        }
        return found;
    }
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

// 0.5 s of tone, 2.5 s of digital silence, 0.5 s of tone, frame by frame as LAME made them. The
// silence is frames 21 to 112: runs of 3, 22, 23, 22 and 14 identical frames between pairs of
// two other frames, the same pair each time.
std::vector<AudioFrame> toneSilenceTone() {
    std::vector<AudioFrame> frames;
    FrameSplitter splitter([&](AudioFrame frame) { frames.push_back(std::move(frame)); });
    splitter.add(testing::fixtureBytes("mpeg1_l3_128k_silence.mp3"));
    return frames;
}

TEST(StreamAssembler, BurstInsideDigitalSilenceRepeatsNoFrameOfTheHistory) {
    const std::vector<AudioFrame> source = toneSilenceTone();
    ASSERT_EQ(source.size(), 135u);
    constexpr std::size_t silenceEnd = 113;
    ASSERT_TRUE(source[30].sameAudio(source[80]));  // the silence really repeats itself
    struct Case {
        const char* what;
        std::size_t historyEnd;  // the old connection passed on source frames 0 .. historyEnd-1
        std::size_t burstStart;  // the new connection sends the frames from here on
        bool lossless;
    };
    const Case cases[] = {
        // Its first 8 frames agree with 8 of every run; past them only one place agrees.
        {"burst in the silence, history into the tone", 130, 78, true},
        // 8 places in the history's last run agree to its end, and one 25 frames earlier.
        {"burst and history end both in the silence", 60, 52, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Assembled a;
        a.assembler.newConnection();
        for (std::size_t k = 0; k < c.historyEnd; ++k)
            a.assembler.add(source[k]);
        a.assembler.connectionEnded();
        a.events.clear();
        a.assembler.newConnection();
        for (std::size_t k = c.burstStart; k < source.size(); ++k)
            a.assembler.add(source[k]);

        ASSERT_EQ(a.joins().size(), 1u);
        EXPECT_TRUE(a.joinFirst());
        const auto passed = a.passedFrom(source);
        ASSERT_FALSE(passed.empty());
        const std::size_t resumed = passed.front();
        std::vector<std::size_t> expected(source.size() - resumed);
        std::iota(expected.begin(), expected.end(), resumed);
        EXPECT_EQ(passed, expected);  // one stretch of the burst, to its end
        if (c.lossless) {
            expectJoin(a.joins()[0], true, static_cast<int>(c.historyEnd - c.burstStart), 0);
            EXPECT_EQ(resumed, c.historyEnd);
        } else {
            expectJoin(a.joins()[0], false, 0, 0);
            // Nothing passed on twice; what was left out is silence.
            EXPECT_GE(resumed, c.historyEnd);
            EXPECT_LE(resumed, silenceEnd);
        }
    }
}

// Silence as LAME makes it, 49 frames to a period: 23 identical frames, two others, 22 identical
// frames and the same two others again.
std::vector<std::uint32_t> silence(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> seeds;
    for (auto k = from; k < to; ++k) {
        const auto phase = k % 49;
        seeds.push_back(phase == 23 || phase == 47   ? 900001
                        : phase == 24 || phase == 48 ? 900002
                                                     : 900000);
    }
    return seeds;
}

TEST(StreamAssembler, SilenceLongerThanTheHeldBackFramesIsFollowedUntilItsRepeatsEnd) {
    // 48 frames of silence agree with the history at 3 or 6 places, 49 frames apart: the
    // frames after them tell which. When they rule out every place, the join is decided
    // afresh from them (at 48 frames, as always).
    struct Case {
        const char* what;
        std::vector<std::uint32_t> history;
        std::vector<std::uint32_t> burst;
        bool lossless;
        int repeated;
        std::vector<std::uint32_t> passed;
    };
    const Case cases[] = {
        {"the tone after the silence in the history settles it",
         Assembled::range(0, 50) + silence(0, 200) + Assembled::range(50, 100),
         silence(60, 200) + Assembled::range(50, 130), true, 190, Assembled::range(100, 130)},
        {"the history ends in the silence: only silence is lost",
         Assembled::range(0, 50) + silence(0, 300),
         silence(200, 400) + Assembled::range(1000, 1050), false, 0, Assembled::range(1000, 1050)},
        {"only silence agrees: a repeat or new silence, no telling",
         Assembled::range(0, 50) + silence(0, 30), silence(0, 30) + Assembled::range(2000, 2048),
         false, 0, Assembled::range(2000, 2048)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Assembled a;
        a.assembler.newConnection();
        a.feed(c.history);
        a.assembler.connectionEnded();
        a.events.clear();
        a.assembler.newConnection();
        a.feed(c.burst);
        ASSERT_EQ(a.joins().size(), 1u);
        expectJoin(a.joins()[0], c.lossless, c.repeated, 0);
        EXPECT_TRUE(a.joinFirst());
        EXPECT_EQ(a.passed(), c.passed);
    }
}

TEST(StreamAssembler, RepeatsThatStopShortLeaveTheNewAudioAndAreAGap) {
    Assembled a;
    a.firstConnection(100);
    a.assembler.newConnection();
    // Repeats of history frames 10 .. 69, then audio that does not go on from frame 69.
    a.feed(Assembled::range(10, 70) + Assembled::range(5000, 5048));
    ASSERT_EQ(a.joins().size(), 1u);
    expectJoin(a.joins()[0], false, 0, 0);
    EXPECT_TRUE(a.joinFirst());
    EXPECT_EQ(a.passed(), Assembled::range(5000, 5048));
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
