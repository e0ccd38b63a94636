// The buffer's title marks: one per frame, and counted with the frames they sit at.

#include <gtest/gtest.h>

#include "engine/play_buffer.h"
#include "support/generated_frames.h"

namespace orvanta::testing {
namespace {

// Checks when a title handed to the buffer becomes a mark, and how long the bytes of that mark
// count while old frames are dropped. The tests set titles between appends, because a mark takes
// the number of the frame appended next. This helper reduces the marks to their titles, with
// nullopt standing for a cleared one, so a whole sequence is compared at once.
std::vector<std::optional<QString>> titles(const PlayBuffer& buffer) {
    std::vector<std::optional<QString>> marked;
    for (const auto& mark : buffer.marks())
        marked.push_back(mark.title);
    return marked;
}

TEST(PlayBufferMarks, TheLastTitleBeforeAFrameIsMarkedAndOneBackToTheTitleInEffectIsNot) {
    PlayBuffer buffer;
    buffer.markTitle("A");
    buffer.append(mp3Frame(0));
    buffer.markTitle("B");
    buffer.markTitle("C");
    buffer.append(mp3Frame(1));
    buffer.markTitle("D");
    buffer.markTitle("C");  // back to the title in effect before the frame
    buffer.append(mp3Frame(2));
    buffer.markTitle(std::nullopt);
    buffer.append(mp3Frame(3));
    // Frame 0 takes A, and frame 1 takes C because B was replaced before a frame came. Frame 2
    // adds nothing, and frame 3 takes the cleared title.
    EXPECT_EQ(titles(buffer), (std::vector<std::optional<QString>>{"A", "C", std::nullopt}));
    EXPECT_EQ(buffer.marks()[1].frame, 1u);
}

TEST(PlayBufferMarks, AMarkCountsInTheBytesUntilItsFrameGoes) {
    PlayBuffer buffer;
    buffer.append(mp3Frame(0));
    const qsizetype oneFrame = buffer.bytes();
    EXPECT_GE(oneFrame, mp3FrameBytes);
    buffer.markTitle(QString(500, 't'));
    buffer.append(mp3Frame(1));
    buffer.append(mp3Frame(2));
    // Three frames are held, so what exceeds three times the single frame measured above is the
    // mark.
    const qsizetype withMark = buffer.bytes() - 3 * oneFrame;
    EXPECT_GE(withMark, 1000) << "500 UTF-16 units of title";
    EXPECT_LT(withMark, 1200);
    buffer.popOldest();
    EXPECT_EQ(buffer.bytes(), 2 * oneFrame + withMark) << "its frame is still kept";
    // The mark sits at frame 1, so it goes with the second pop and not the first.
    buffer.popOldest();
    EXPECT_EQ(buffer.bytes(), oneFrame) << "folded into the title in effect at the oldest frame";
    EXPECT_EQ(buffer.title(), QString(500, 't'));
}

}  // namespace
}  // namespace orvanta::testing
