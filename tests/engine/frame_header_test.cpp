/*
 * Checks the byte-level rules for audio frames: parseHeader turns seven bytes into codec, length,
 * samples and rate, or into nothing when a field has no valid meaning. A table of hand-written
 * headers drives one parameterised test through both forms of the call, so another header needs
 * just another row. The remaining tests pin how AudioFrame hashes and compares its bytes, and how
 * silentFrameLike derives a silent frame from the header of a real one.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/audio_frame.h"

namespace orvanta {
namespace {

// Seven bytes is the size of an ADTS header without CRC. An MPEG header has four, so those rows
// end in zeros. An `expected` of nullopt means the header must be refused.
struct HeaderCase {
    const char* name;
    std::array<std::uint8_t, 7> bytes;
    std::optional<FrameHeader> expected;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

FrameHeader mp3(int length, int samples, int rate) {
    return {Codec::mp3, length, samples, rate};
}
// The length includes the header, so 7 is accepted and 6 refused. Bytes 80 2E 7F give 0x2E << 3 |
// 0x7F >> 5 = 368 + 3 = 371. Each raw block adds 1024 samples, so a count field of 1 means 2048.
FrameHeader aac(int length, int samples, int rate) {
    return {Codec::aac, length, samples, rate};
}

// b1 = 111 VV LL P: version (3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5), layer (3 I, 2 II, 1 III).
// b2 = bitrate index << 4 | sampling index << 2 | padding << 1.
const HeaderCase headerCases[] = {
    {"mpeg1 L3 128k 44100", {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0}, mp3(417, 1152, 44100)},
    {"mpeg1 L3 128k 44100 padded", {0xFF, 0xFB, 0x92, 0x64, 0, 0, 0}, mp3(418, 1152, 44100)},
    {"mpeg1 L3 with CRC", {0xFF, 0xFA, 0x90, 0x00, 0, 0, 0}, mp3(417, 1152, 44100)},
    {"mpeg1 L3 320k 48000", {0xFF, 0xFB, 0xE4, 0x00, 0, 0, 0}, mp3(960, 1152, 48000)},
    {"mpeg1 L3 32k 32000", {0xFF, 0xFB, 0x18, 0x00, 0, 0, 0}, mp3(144, 1152, 32000)},
    {"mpeg1 L2 384k 48000", {0xFF, 0xFD, 0xE4, 0x00, 0, 0, 0}, mp3(1152, 1152, 48000)},
    {"mpeg1 L2 56k 44100", {0xFF, 0xFD, 0x30, 0x00, 0, 0, 0}, mp3(182, 1152, 44100)},
    {"mpeg1 L1 448k 32000", {0xFF, 0xFF, 0xE8, 0x00, 0, 0, 0}, mp3(672, 384, 32000)},
    {"mpeg1 L1 32k 44100 padded", {0xFF, 0xFF, 0x12, 0x00, 0, 0, 0}, mp3(36, 384, 44100)},
    {"mpeg2 L3 64k 22050", {0xFF, 0xF3, 0x80, 0x00, 0, 0, 0}, mp3(208, 576, 22050)},
    {"mpeg2 L3 160k 24000", {0xFF, 0xF3, 0xE4, 0x00, 0, 0, 0}, mp3(480, 576, 24000)},
    {"mpeg2 L2 8k 16000", {0xFF, 0xF5, 0x18, 0x00, 0, 0, 0}, mp3(72, 1152, 16000)},
    {"mpeg2 L1 256k 22050", {0xFF, 0xF7, 0xE0, 0x00, 0, 0, 0}, mp3(556, 384, 22050)},
    {"mpeg2.5 L3 8k 8000", {0xFF, 0xE3, 0x18, 0x00, 0, 0, 0}, mp3(72, 576, 8000)},
    {"mpeg2.5 L3 64k 11025 padded", {0xFF, 0xE3, 0x82, 0x00, 0, 0, 0}, mp3(418, 576, 11025)},
    {"mpeg2.5 L2 32k 12000", {0xFF, 0xE5, 0x44, 0x00, 0, 0, 0}, mp3(384, 1152, 12000)},
    {"mpeg2.5 L1 144k 12000", {0xFF, 0xE7, 0x94, 0x00, 0, 0, 0}, mp3(576, 384, 12000)},
    // ADTS: b2 = profile << 6 | sampling index << 2; length in b3..b5; raw blocks - 1 in b6.
    {"adts 371 44100", {0xFF, 0xF1, 0x50, 0x80, 0x2E, 0x7F, 0xFC}, aac(371, 1024, 44100)},
    {"adts 371 88200", {0xFF, 0xF1, 0x44, 0x80, 0x2E, 0x7F, 0xFC}, aac(371, 1024, 88200)},
    {"adts 371 22050", {0xFF, 0xF1, 0x5C, 0x80, 0x2E, 0x7F, 0xFC}, aac(371, 1024, 22050)},
    {"adts 371 11025", {0xFF, 0xF1, 0x68, 0x80, 0x2E, 0x7F, 0xFC}, aac(371, 1024, 11025)},
    {"adts max length 96000 4 blocks",
     {0xFF, 0xF9, 0x40, 0x83, 0xFF, 0xFF, 0xFF},
     aac(8191, 4096, 96000)},
    {"adts min length 7350", {0xFF, 0xF1, 0x70, 0x80, 0x00, 0xE0, 0xFC}, aac(7, 1024, 7350)},
    {"adts with CRC 48000 2 blocks",
     {0xFF, 0xF0, 0x4C, 0x80, 0x7D, 0x1F, 0xFD},
     aac(1000, 2048, 48000)},
    {"no sync byte", {0xFE, 0xFB, 0x90, 0x64, 0, 0, 0}, std::nullopt},
    {"b1 without sync bits", {0xFF, 0x7B, 0x90, 0x64, 0, 0, 0}, std::nullopt},
    {"adts sampling index 13", {0xFF, 0xF1, 0x74, 0x80, 0x2E, 0x7F, 0xFC}, std::nullopt},
    {"adts sampling index 15", {0xFF, 0xF1, 0x7C, 0x80, 0x2E, 0x7F, 0xFC}, std::nullopt},
    {"adts length 6", {0xFF, 0xF1, 0x50, 0x80, 0x00, 0xC0, 0xFC}, std::nullopt},
    {"mpeg reserved version", {0xFF, 0xEB, 0x90, 0x00, 0, 0, 0}, std::nullopt},
    {"mpeg2.5 layer 0", {0xFF, 0xE1, 0x90, 0x00, 0, 0, 0}, std::nullopt},
    {"free-format bitrate", {0xFF, 0xFB, 0x00, 0x00, 0, 0, 0}, std::nullopt},
    {"bitrate index 15", {0xFF, 0xFB, 0xF0, 0x00, 0, 0, 0}, std::nullopt},
    {"sampling index 3", {0xFF, 0xFB, 0x9C, 0x00, 0, 0, 0}, std::nullopt},
};

class HeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTable, ParsesAsTheTablesSay) {
    const auto& c = GetParam();
    EXPECT_EQ(parseHeader(c.bytes.data()), c.expected);
    // The positional form reads the same bytes behind a prefix.
    QByteArray shifted("xy");
    // The explicit length matters: many rows contain zero bytes, where an append of a plain C
    // string would stop.
    shifted.append(reinterpret_cast<const char*>(c.bytes.data()), 7);
    // Exactly seven bytes remain after the prefix, the least this form accepts.
    EXPECT_EQ(parseHeader(shifted, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderTable, testing::ValuesIn(headerCases),
                         [](const auto& info) {
                             // GoogleTest allows no spaces or dots in test names, so "mpeg2.5 L3
                             // 8k 8000" becomes "mpeg2_5_L3_8k_8000". Row names must still differ
                             // after this replacement.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast avoids undefined behaviour in isalnum when a char is
                                 // negative.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST(ParseHeader, PositionalFormNeedsSevenBytes) {
    // A valid MPEG header with two bytes behind it is still one byte short, because the length is
    // checked for both formats alike.
    const QByteArray bytes("\xFF\xFB\x90\x64\x00\x00", 6);
    EXPECT_EQ(parseHeader(bytes, 0), std::nullopt);
    EXPECT_EQ(parseHeader(bytes, -1), std::nullopt);
}

TEST(AudioFrame, HashIsFnv1aOfAllBytesAndZeroWhenSilent) {
    // With no bytes to mix in, the hash is the FNV-1a 32-bit starting value.
    EXPECT_EQ(AudioFrame(QByteArray(), 0.1).hash(), 0x811C9DC5u);
    EXPECT_EQ(AudioFrame(QByteArray("a"), 0.1).hash(), 0xE40C292Cu);
    EXPECT_EQ(AudioFrame(QByteArray("foobar"), 0.1).hash(), 0xBF9CF968u);
    EXPECT_EQ(AudioFrame(QByteArray("foobar"), 0.1, true).hash(), 0u);
}

TEST(AudioFrame, SameAudioNeedsEqualHashAndLength) {
    const AudioFrame a(QByteArray("foobar"), 0.1);
    // The durations differ on purpose: they play no part in the comparison.
    EXPECT_TRUE(a.sameAudio(AudioFrame(QByteArray("foobar"), 0.2)));
    EXPECT_FALSE(a.sameAudio(AudioFrame(QByteArray("foobaz"), 0.1)));
}

TEST(SilentFrameLike, PaddedMpeg1FrameWithCrcBecomesZeroBodyFrameWithoutEither) {
    QByteArray bytes(418, '\x55');
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFA);  // CRC present
    bytes[2] = char(0x92);  // padded
    bytes[3] = char(0x64);
    // 0xFA becomes 0xFB (no CRC) and 0x92 becomes 0x90 (no padding), so the length the header
    // announces drops from 418 to 417. The body must shrink with it, or a decoder would look for
    // the next header in the wrong place.
    const auto silent = silentFrameLike(AudioFrame(bytes, 1152.0 / 44100));
    ASSERT_TRUE(silent);
    ASSERT_EQ(silent->size(), 417);
    EXPECT_EQ(silent->bytes().left(4), QByteArray("\xFF\xFB\x90\x64", 4));
    EXPECT_EQ(silent->bytes().mid(4), QByteArray(413, '\0'));
    EXPECT_TRUE(silent->silent());
    EXPECT_EQ(silent->hash(), 0u);
    EXPECT_DOUBLE_EQ(silent->duration(), 1152.0 / 44100);
}

TEST(SilentFrameLike, MpegTwoFrameKeepsItsShape) {
    // 72 * 64000 / 22050 rounds down to 208, and the padding bit in 0x82 makes it 209. Clearing
    // that bit gives 0x80 and 208 bytes, while the fourth byte is carried over.
    QByteArray bytes(209, '\x11');
    bytes.replace(0, 4, QByteArray("\xFF\xF3\x82\xC4", 4));
    const auto silent = silentFrameLike(AudioFrame(bytes, 576.0 / 22050));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->size(), 208);
    EXPECT_EQ(silent->bytes().left(4), QByteArray("\xFF\xF3\x80\xC4", 4));
    EXPECT_DOUBLE_EQ(silent->duration(), 576.0 / 22050);
}

TEST(SilentFrameLike, NoneForAacShortOrHeaderlessFrames) {
    const QByteArray adts("\xFF\xF1\x50\x80\x2E\x7F\xFC", 7);
    // 7 + 364 = 371 bytes matches the header, so this is a well-formed AAC frame and is refused
    // for its codec alone.
    EXPECT_FALSE(silentFrameLike(AudioFrame(adts + QByteArray(364, '\0'), 1024.0 / 44100)));
    EXPECT_FALSE(silentFrameLike(AudioFrame(QByteArray("\xFF\xFB\x90\x64\0\0", 6), 0.02)));
    // Long enough for a header, but without sync bits.
    EXPECT_FALSE(silentFrameLike(AudioFrame(QByteArray(417, '\0'), 0.02)));
}

}  // namespace
}  // namespace orvanta
