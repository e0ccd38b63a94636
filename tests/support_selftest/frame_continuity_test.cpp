/*
 * Checks the continuity checker against recordings whose faults are known. The first two tests put
 * recordings together from numbered frames and compare the report's text, counts and positions.
 * The last one cuts runs out of a generated MP3 to show that real encoded frames can be told apart
 * across the loop point; it is skipped without ffmpeg. The helpers rely on sourceFrame(i) being
 * the same bytes as frame i of sourceOfTen().
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio_frame.h"
#include "support/frame_continuity.h"
#include "support/generated_audio.h"
#include "support/generated_frames.h"
#include "support/tools.h"

using orvanta::AudioFrame;
using orvanta::FrameSplitter;
using orvanta::silentFrameLike;
using orvanta::testing::checkContinuity;
using orvanta::testing::ContinuityOptions;
using orvanta::testing::ContinuityReport;
using orvanta::testing::generatedMp3;
using orvanta::testing::missingTools;
using orvanta::testing::mp3Frames;
using orvanta::testing::mp3FrameSeconds;

namespace {

// Ten frames, each distinct.
QByteArray sourceOfTen() {
    return mp3Frames(10);
}

QByteArray sourceFrame(int index) {
    return mp3Frames(1, quint32(index));
}

constexpr int S = -1;  // the engine's silence
constexpr int F = -2;  // a frame from elsewhere
constexpr int G = -3;  // three bytes of garbage
constexpr int C = -4;  // the first 100 bytes of the next source frame

// Builds the bytes of a recording from a list in which numbers from 0 up are source frames and the
// negative constants stand for faults or silence. For example {2, 3, C} is frames 2 and 3 whole,
// then 100 bytes of frame 4.
QByteArray recording(std::initializer_list<int> parts) {
    const QByteArray silence =
        silentFrameLike(AudioFrame(sourceFrame(0), mp3FrameSeconds))->bytes();
    QByteArray bytes;
    int last = 0;
    for (int part : parts) {
        if (part == S)
            bytes += silence;
        // Any number above 9 would do, because the source has only frames 0 to 9.
        if (part == F)
            bytes += sourceFrame(99);
        if (part == G)
            bytes += "xyz";
        // Follows the last numbered frame; silence, garbage and foreign frames leave `last` as it
        // is.
        if (part == C)
            bytes += sourceFrame(last + 1).left(100);
        // The assignment inside the call remembers the index for a later C.
        if (part >= 0)
            bytes += sourceFrame(last = part);
    }
    return bytes;
}

}  // namespace

TEST(FrameContinuity, FindsTheFirstLostRepeatedOrForeignFrame) {
    struct Case {
        const char* name;
        QByteArray recorded;
        ContinuityOptions options;
        const char* problem;  // a part of the problem text; empty when continuous
        int lost = 0;
        int repeated = 0;
    };
    // Positions follow from frames of 417 bytes and 1152/44100 s: recorded frame 3 starts at byte
    // 3 * 417 = 1251, 0.078 s in. Counts are distances in the source. Finding 6 where 5 is due
    // loses 1 frame, and finding 4 where 6 is due repeats 2. In a loop of ten, going from 1 back
    // to 9 is 2 steps, by way of 0. Cases that give no counts expect 0 for both.
    const Case cases[] = {
        {"a run from the middle", recording({2, 3, 4, 5, 6, 7, 8}), {}, ""},
        {"a dropped frame",
         recording({2, 3, 4, 6, 7}),
         {},
         "recorded frame 3 (byte 1251, 0.078 s in) is source frame 6 where source frame 5 "
         "should follow 4: 1 frame lost",
         1},
        {"repeated frames",
         recording({2, 3, 4, 5, 4, 5, 6}),
         {},
         "recorded frame 4 (byte 1668, 0.104 s in) is source frame 4 where source frame 6 "
         "should follow 5: 2 frames repeated",
         0,
         2},
        {"a frame from elsewhere",
         recording({2, 3, F, 4}),
         {},
         "recorded frame 2 (byte 834, 0.052 s in) is not a frame of the source"},
        {"garbage between frames",
         recording({2, 3, G, 4}),
         {},
         "bytes that are not whole frames from byte 834 on"},
        {"a cut last frame",
         recording({2, 3, C}),
         {},
         "bytes that are not whole frames from byte 834 on"},
        {"silence where it is allowed",
         recording({3, 4, S, S, 5, 6}),
         {.silenceAllowed = true},
         ""},
        {"silence where it is not",
         recording({3, 4, S, 5}),
         {},
         "recorded frame 2 (byte 834, "
         "0.052 s in) is inserted silence"},
        {"silence in place of a frame",
         recording({3, 4, S, 6}),
         {.silenceAllowed = true},
         "is source frame 6 where source frame 5 should follow 4: 1 frame lost",
         1},
        {"past the end of a looped source", recording({8, 9, 0, 1}), {.sourceLoops = true}, ""},
        {"past the end of a source played once",
         recording({8, 9, 0, 1}),
         {},
         "recorded frame 2 (byte 834, 0.052 s in) is source frame 0 after the source's last "
         "frame 9"},
        {"a repeat across the loop point",
         recording({8, 9, 0, 9, 0}),
         {.sourceLoops = true},
         "is source frame 9 where source frame 1 should follow 0: 2 frames repeated",
         0,
         2},
    };
    const QByteArray source = sourceOfTen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContinuityReport report = checkContinuity(c.recorded, source, c.options);
        if (*c.problem == '\0') {
            EXPECT_TRUE(report.continuous()) << report;
        } else {
            // Only a part has to match, so a case may leave out the position and check just the
            // reason.
            EXPECT_TRUE(report.problem.contains(c.problem)) << report;
        }
        // Checked for continuous cases as well, where allowed silence must not count as lost or
        // repeated.
        EXPECT_EQ(report.lostFrames, c.lost);
        EXPECT_EQ(report.repeatedFrames, c.repeated);
    }
}

TEST(FrameContinuity, ReportsWhereTheRunStartsAndWhereSilenceWasInserted) {
    const ContinuityReport report = checkContinuity(recording({3, 4, S, S, 5, 6, S, 7}),
                                                    sourceOfTen(), {.silenceAllowed = true});
    ASSERT_TRUE(report.continuous()) << report;
    // This is an index into the source, while `atFrame` below is an index into the recording that
    // counts silent frames too.
    EXPECT_EQ(report.firstSourceFrame, 3);
    // The 5 source frames and the 3 silent ones together; the duration includes the silence in the
    // same way.
    EXPECT_EQ(report.frames, 8);
    EXPECT_NEAR(report.seconds, 8 * mp3FrameSeconds, 1e-9);
    // Two silent frames in a row make one entry, and the third, after frame 6, makes another. A
    // wrong size must stop the test here, before the entries are indexed.
    ASSERT_EQ(report.silences.size(), 2u);
    EXPECT_EQ(report.silences[0].atFrame, 2);
    EXPECT_EQ(report.silences[0].frames, 2);
    EXPECT_EQ(report.silences[1].atFrame, 6);
    EXPECT_EQ(report.silences[1].frames, 1);
}

// The Icecast feed plays the generated file in a loop: its frames must be told apart.
TEST(FrameContinuity, FollowsTheGeneratedMp3AcrossItsLoopPoint) {
    if (const QString reason = missingTools({"ffmpeg"}); !reason.isEmpty()) {
        GTEST_SKIP() << reason.toStdString();
    }
    const QByteArray& mp3 = generatedMp3().bytes;
    std::vector<QByteArray> frames;
    std::set<std::pair<std::uint32_t, qsizetype>> identities;
    FrameSplitter splitter([&](AudioFrame frame) {
        // Frames are compared by hash and size. If two had the same pair, the set would end up
        // smaller than the list.
        identities.insert({frame.hash(), frame.size()});
        frames.push_back(frame.bytes());
    });
    splitter.add(mp3);
    // Guards the runs below, which need at least 50 frames on each side of the loop point.
    ASSERT_GT(frames.size(), 2000u);
    EXPECT_EQ(identities.size(), frames.size()) << "two frames of the material are the same";

    // Joins `count` frames from index `from` on, wrapping at the end of the material. `skip` is
    // compared before the wrap, so it must be given as an unwrapped index; -1 skips nothing.
    const auto run = [&](int from, int count, int skip) {
        QByteArray bytes;
        for (int i = from; i < from + count; ++i) {
            if (i != skip)
                bytes += frames[i % frames.size()];
        }
        return bytes;
    };
    const int n = int(frames.size());
    // The last 50 frames followed by the first 50, so the loop point lies in the middle.
    const ContinuityReport looped =
        checkContinuity(run(n - 50, 100, -1), mp3, {.sourceLoops = true});
    EXPECT_TRUE(looped.continuous()) << looped;
    EXPECT_EQ(looped.firstSourceFrame, n - 50);

    // Index n + 10 wraps to source frame 10, so frame 11 comes right after frame 9, beyond the
    // loop point.
    const ContinuityReport dropped =
        checkContinuity(run(n - 50, 100, n + 10), mp3, {.sourceLoops = true});
    EXPECT_TRUE(dropped.problem.contains(
        QString("is source frame 11 where source frame 10 should follow 9: 1 frame lost")))
        << dropped;
}
