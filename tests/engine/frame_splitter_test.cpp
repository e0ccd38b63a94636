/*
 * Tests how FrameSplitter cuts a byte stream into frames and hands them to a callback. It hunts
 * for a header, locks once a second matching header stands at the distance the first one
 * announces, then delivers frames as they become complete. The first lock fixes codec and rate for
 * good, while sync itself can be lost and regained. Real fixture files cover the normal path, and
 * hand-built frames cover the locking rules and their byte-exact limits.
 */
#include <gtest/gtest.h>

#include "engine/audio_frame.h"
#include "support/media_fixtures.h"
#include "support/random_chunks.h"

namespace orvanta {
namespace {

using testing::fixtureBytes;
using testing::randomChunks;

// Gathers what a splitter delivers. The callback captures `this`, so a Collected must stay where
// it was built: a copied or moved one would still push into the old object's `frames`.
struct Collected {
    std::vector<AudioFrame> frames;
    FrameSplitter splitter{[this](AudioFrame frame) { frames.push_back(std::move(frame)); }};

    // Comparing this with the input shows at once whether bytes were lost, added or reordered.
    QByteArray joined() const {
        QByteArray all;
        for (const auto& frame : frames)
            all += frame.bytes();
        return all;
    }
};

struct FixtureCase {
    const char* file;
    Codec codec;
    int sampleRate;
    int frames;
    int leadingBytes;  // a tag in front, passed over while hunting
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.file;
}

const FixtureCase fixtureCases[] = {
    {"mpeg1_l3_128k_44100.mp3", Codec::mp3, 44100, 21, 0},
    {"mpeg2_l3_64k_22050.mp3", Codec::mp3, 22050, 22, 0},
    {"id3v2_mpeg1_l3_128k.mp3", Codec::mp3, 44100, 22, 145},
    {"aac_adts_44100.aac", Codec::aac, 44100, 23, 0},
    {"aac_adts_48000.aac", Codec::aac, 48000, 25, 0},
};

class SplitterOnFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SplitterOnFixture, CutsTheWholeFileIntoFrames) {
    const auto& c = GetParam();
    const QByteArray file = fixtureBytes(c.file);
    Collected out;
    out.splitter.add(file);
    EXPECT_EQ(out.splitter.codec(), c.codec);
    EXPECT_EQ(out.splitter.sampleRate(), c.sampleRate);
    ASSERT_EQ(int(out.frames.size()), c.frames);
    EXPECT_EQ(out.joined(), file.mid(c.leadingBytes));
    // The last frame has no header behind it, yet nothing is left over: once locked, a frame needs
    // only its own bytes to be delivered.
    EXPECT_EQ(out.splitter.unread(), 0);
    // 32000 Hz is the lowest MPEG-1 rate, so anything slower here is MPEG-2 with 576 samples a
    // frame: 576 / 22050 is about 26.1 ms.
    const double expectedDuration = (c.codec == Codec::aac  ? 1024.0
                                     : c.sampleRate < 32000 ? 576.0
                                                            : 1152.0) /
                                    c.sampleRate;
    for (const auto& frame : out.frames) {
        EXPECT_DOUBLE_EQ(frame.duration(), expectedDuration);
        EXPECT_FALSE(frame.silent());
    }
}

// The same frames whatever the chunk boundaries: one chunk, byte by byte, and random chunkings
// of a stream longer than the initial buffer, so that compaction and growth both happen.
TEST_P(SplitterOnFixture, FramesDoNotDependOnChunking) {
    const QByteArray file = fixtureBytes(GetParam().file);
    // The tagged fixture repeats its 145 leading bytes in every copy, so the delivered bytes can't
    // equal `stream`. The one-chunk run serves as the reference instead.
    const QByteArray stream = file.repeated(12);
    Collected whole;
    whole.splitter.add(stream);

    Collected byteByByte;
    for (qsizetype i = 0; i < stream.size(); ++i)
        byteByByte.splitter.add(stream.sliced(i, 1));
    EXPECT_EQ(byteByByte.joined(), whole.joined());

    // The sizes range from about one header to more than the 65536-byte buffer.
    for (const int maxChunk : {9, 500, 4096, 70000}) {
        Collected chunked;
        for (const auto& chunk : randomChunks(stream, maxChunk, 20261222 + maxChunk)) {
            chunked.splitter.add(chunk);
        }
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // k.
        ASSERT_EQ(chunked.frames.size(), whole.frames.size()) << "max chunk " << maxChunk;
        for (std::size_t k = 0; k < whole.frames.size(); ++k) {
            EXPECT_EQ(chunked.frames[k].hash(), whole.frames[k].hash());
            EXPECT_EQ(chunked.frames[k].bytes(), whole.frames[k].bytes());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SplitterOnFixture, ::testing::ValuesIn(fixtureCases),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Cuts at the first dot, which GoogleTest wouldn't accept in a name.
                             // Fixture names must therefore differ before it.
                             return name.substr(0, name.find('.'));
                         });

// Frame lengths of the MPEG-1 fixture (padding alternates), for cutting it by hand.
std::vector<qsizetype> frameStarts(const QByteArray& file) {
    Collected out;
    out.splitter.add(file);
    std::vector<qsizetype> starts;
    // Offsets are sums of frame sizes from 0, so they hold only for a file with no tag in front.
    qsizetype at = 0;
    for (const auto& frame : out.frames) {
        starts.push_back(at);
        at += frame.size();
    }
    return starts;
}

TEST(FrameSplitter, StreamStartingMidFrameLocksOnTheNextTwoHeaders) {
    const QByteArray file = fixtureBytes("mpeg1_l3_128k_44100.mp3");
    const auto starts = frameStarts(file);
    Collected out;
    // The cut removes the header of frame 0, so its remaining bytes are skipped and 20 of the 21
    // frames arrive.
    out.splitter.add(file.mid(100));
    ASSERT_EQ(out.frames.size(), starts.size() - 1);
    EXPECT_EQ(out.joined(), file.mid(starts[1]));
}

TEST(FrameSplitter, WaitsForTheSecondHeaderAndForTheRestOfAFrame) {
    const QByteArray file = fixtureBytes("mpeg1_l3_128k_44100.mp3");
    const auto starts = frameStarts(file);
    Collected out;
    out.splitter.add(file.left(starts[1] + 6));  // one byte short of the second header
    EXPECT_TRUE(out.frames.empty());
    EXPECT_FALSE(out.splitter.codec());
    // The seventh byte completes the second header, which confirms the lock and releases frame 0
    // in the same call.
    out.splitter.add(file.mid(starts[1] + 6, 1));
    EXPECT_EQ(out.frames.size(), 1u);
    // starts[1] + 7 bytes are already in, so this brings the total to starts[2] - 1.
    out.splitter.add(file.mid(starts[1] + 7, starts[2] - starts[1] - 8));  // one short of frame 1
    EXPECT_EQ(out.frames.size(), 1u);
    out.splitter.add(file.mid(starts[2] - 1, 1));
    EXPECT_EQ(out.frames.size(), 2u);
}

TEST(FrameSplitter, LoneHeaderWithoutASecondAtItsDistanceIsPassedOver) {
    const QByteArray real = fixtureBytes("mpeg1_l3_128k_44100.mp3");
    // The header announces 417 bytes, but at that distance there are still zeros, so it isn't
    // confirmed. None of these 504 bytes may be delivered.
    QByteArray lone = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(500, '\0');
    Collected out;
    out.splitter.add(QByteArray(33, 'x') + lone + real);
    EXPECT_EQ(out.joined(), real);
}

TEST(FrameSplitter, LockNeedsTheSecondHeaderToAgreeInCodecAndRate) {
    const QByteArray mp3At44k = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0');
    const QByteArray mp3At48k = QByteArray("\xFF\xFB\x94\x64", 4) + QByteArray(380, '\0');
    const QByteArray aacAt44k =
        QByteArray("\xFF\xF1\x50\x80\x2E\x7F\xFC", 7) + QByteArray(364, '\0');
    // The first pair differs only in rate, the second only in codec. In both, the second header
    // stands exactly where the first announces it, so position alone must not be enough.
    for (const auto& [first, rest, rate] :
         {std::tuple{mp3At44k, mp3At48k, 48000}, std::tuple{aacAt44k, mp3At44k, 44100}}) {
        Collected out;
        out.splitter.add(first + rest.repeated(3));
        EXPECT_EQ(out.joined(), rest.repeated(3));
        EXPECT_EQ(out.splitter.codec(), Codec::mp3);
        EXPECT_EQ(out.splitter.sampleRate(), rate);
    }
}

TEST(FrameSplitter, LockIsLostOnAnotherCodecOrRateAndOnlyTheLockedKindIsDelivered) {
    const QByteArray mp3 = fixtureBytes("mpeg1_l3_128k_44100.mp3");
    const QByteArray aac = fixtureBytes("aac_adts_44100.aac");
    QByteArray mp3At48k = QByteArray("\xFF\xFB\x94\x64", 4) + QByteArray(380, '\0');  // 384 bytes
    Collected out;
    // The AAC and 48000 Hz stretches would each confirm a lock of their own. They are skipped
    // because the first lock chose MP3 at 44100, and delivery resumes when that kind returns.
    out.splitter.add(mp3 + aac + mp3At48k.repeated(5) + mp3);
    EXPECT_EQ(out.joined(), mp3 + mp3);
    EXPECT_EQ(out.splitter.codec(), Codec::mp3);
    EXPECT_EQ(out.splitter.sampleRate(), 44100);
}

TEST(FrameSplitter, FirstLockDecidesCodecAndRateForever) {
    const QByteArray aac = fixtureBytes("aac_adts_48000.aac");
    const QByteArray mp3 = fixtureBytes("mpeg2_l3_64k_22050.mp3");
    Collected out;
    out.splitter.add(aac.left(1000));
    ASSERT_EQ(out.splitter.codec(), Codec::aac);
    out.splitter.add(QByteArray(20, 'x') + mp3);  // lock lost; MP3 never accepted afterwards
    EXPECT_EQ(out.splitter.codec(), Codec::aac);
    EXPECT_EQ(out.splitter.sampleRate(), 48000);
    // Duration tells the kinds apart: 1024 / 48000 is about 21.3 ms, an MP3 frame of this fixture
    // about 26.1 ms.
    for (const auto& frame : out.frames)
        EXPECT_EQ(frame.duration(), 1024.0 / 48000);
    // synced() describes the present state, while codec() and sampleRate() keep their values after
    // the lock is lost.
    EXPECT_FALSE(out.splitter.synced());
}

TEST(FrameSplitter, GarbageNeverLocksAndKeepsTheBufferSmall) {
    std::mt19937 random(7);
    Collected out;
    for (int chunk = 0; chunk < 256; ++chunk) {
        QByteArray bytes(4096, '\0');
        // Random bytes with 0xFF made rare by capping every byte below it, except isolated
        // sync bytes that start headers which are never confirmed.
        for (auto& byte : bytes)
            byte = char(random() % 0xFF);
        // Announces 417 bytes, so a second header would have to start at 517. The remainder by
        // 0xFF leaves at most 0xFE there, so no chunk can confirm it.
        bytes.replace(100, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        out.splitter.add(bytes);
    }
    EXPECT_TRUE(out.frames.empty());
    EXPECT_FALSE(out.splitter.codec());
    // 256 chunks of 4096 bytes are 1 MiB, sixteen times this capacity, so passed-over bytes must
    // be dropped as the hunt goes on.
    EXPECT_EQ(out.splitter.capacity(), 65536);
    // Up to six bytes may wait at the end, as they could be the start of a seven-byte header.
    EXPECT_LT(out.splitter.unread(), 7);
}

TEST(FrameSplitter, EmptyChunksChangeNothing) {
    const QByteArray file = fixtureBytes("mpeg2_l3_64k_22050.mp3");
    Collected out;
    // An empty view is tried both before any data and after the last frame, where it must neither
    // disturb the lock nor deliver a frame again.
    out.splitter.add(QByteArrayView());
    out.splitter.add(file);
    out.splitter.add(QByteArrayView());
    EXPECT_EQ(out.joined(), file);
}

}  // namespace
}  // namespace orvanta
