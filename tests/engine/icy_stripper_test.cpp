/*
 * Checks that an ICY stream is split into clean audio and its titles, wherever the network cuts
 * it. Helpers build a body by putting a metadata block after each full run of audio, and a
 * recorder feeds it to an `IcyStripper` and collects what its two callbacks deliver. The tests
 * compare both results with the input, first for chunk boundaries and block lengths, then for the
 * title rules. The last ones cover the interval itself, as a constructor argument and as header
 * text.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "engine/icy.h"
#include "support/media_fixtures.h"
#include "support/random_chunks.h"

namespace orvanta {
namespace {

// One metadata block as a station sends it: the length byte, then the text padded with zeros
// to a multiple of 16.
QByteArray metaBlock(const QByteArray& text) {
    // Rounds up to units of 16: "StreamTitle='Next';" has 19 bytes, so the length byte is 2 and 13
    // zeros follow. An empty text gives just a zero byte. The text may have at most 255 * 16 =
    // 4080 bytes to fit the length byte.
    const int units = int((text.size() + 15) / 16);
    QByteArray block(1, char(units));
    block += text;
    block += QByteArray(units * 16 - text.size(), '\0');
    return block;
}

// Interleaves `audio` with a block after every `metaint` bytes; blocks[k] follows run k.
QByteArray icyBody(const QByteArray& audio, int metaint, const std::vector<QByteArray>& blocks) {
    QByteArray body;
    std::size_t k = 0;
    for (qsizetype at = 0; at < audio.size(); at += metaint) {
        body += audio.mid(at, metaint);
        // A last run that is cut short gets no block: 2500 bytes at an interval of 1000 have
        // blocks after 1000 and 2000 only. Once `blocks` is used up, empty ones follow.
        if (at + metaint <= audio.size())
            body += k < blocks.size() ? blocks[k++] : QByteArray(1, 0);
    }
    return body;
}

// Records what a stripper reports. The callbacks hold `this`, so an object must stay where it was
// built. `stripper` is declared last, after the members its callbacks fill.
struct Stripped {
    QByteArray audio;
    QStringList titles;
    int audioCalls = 0;
    IcyStripper stripper;

    explicit Stripped(int metaint)
        : stripper(
              metaint,
              [this](QByteArrayView bytes) {
                  audio += bytes;
                  ++audioCalls;
              },
              [this](const QString& title) { titles << title; }) {}
};

TEST(IcyStripper, RemovesMetadataWhateverTheChunkBoundaries) {
    const QByteArray audio = testing::fixtureBytes("mpeg1_l3_128k_44100.mp3");
    const int metaint = 1000;
    std::vector<QByteArray> blocks;
    for (int k = 0; k < 8; ++k) {
        // Blocks 0, 3 and 6 are empty, which leaves the titles 1, 2, 4, 5 and 7. The fixture needs
        // at least 8000 bytes for the last block to be sent.
        blocks.push_back(k % 3 == 0
                             ? QByteArray(1, 0)
                             : metaBlock("StreamTitle='Song " + QByteArray::number(k) + "';"));
    }
    const QByteArray body = icyBody(audio, metaint, blocks);
    const QStringList expectedTitles = {"Song 1", "Song 2", "Song 4", "Song 5", "Song 7"};

    Stripped whole(metaint);
    whole.stripper.add(body);
    EXPECT_EQ(whole.audio, audio);
    EXPECT_EQ(whole.titles, expectedTitles);

    // Byte by byte puts a boundary at every place: inside a run, at its end, at the length
    // byte, inside a block.
    Stripped bytewise(metaint);
    for (qsizetype i = 0; i < body.size(); ++i)
        bytewise.stripper.add(body.sliced(i, 1));
    EXPECT_EQ(bytewise.audio, audio);
    EXPECT_EQ(bytewise.titles, expectedTitles);

    Stripped chunked(metaint);
    for (const auto& chunk : testing::randomChunks(body, 1500, 42))
        chunked.stripper.add(chunk);
    EXPECT_EQ(chunked.audio, audio);
    EXPECT_EQ(chunked.titles, expectedTitles);
}

TEST(IcyStripper, ZeroLengthByteStartsTheNextAudioRunAtOnce) {
    Stripped out(16000);
    QByteArray body = QByteArray(16000, 'a') + QByteArray(1, 0) + QByteArray(16000, 'b') +
                      metaBlock("StreamTitle='Next';");
    out.stripper.add(body);
    EXPECT_EQ(out.audio, QByteArray(16000, 'a') + QByteArray(16000, 'b'));
    EXPECT_EQ(out.titles, QStringList{"Next"});
    EXPECT_EQ(out.audioCalls, 2);  // whole runs passed as views, not byte by byte
}

TEST(IcyStripper, AnyLengthByteIsValid) {
    Stripped out(4);
    // 255 is the largest length byte and negative where `char` is signed; it must still be read as
    // 4080 bytes to skip.
    const QByteArray block = QByteArray(1, char(0xFF)) + QByteArray(255 * 16, 'z');
    out.stripper.add("abcd" + block + "efgh");
    EXPECT_EQ(out.audio, "abcdefgh");
    EXPECT_TRUE(out.titles.isEmpty());
}

// An empty `titles` means that the callback is not called; a list with one empty text means that
// it is called to clear the title.
struct TitleCase {
    const char* name;
    QByteArray text;
    QStringList titles;
};

// GoogleTest finds this by the argument's type and shows the case's name in failures.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

// A title ends at the first quote followed by a semicolon, so "Don't Stop" stays whole and
// "Rock';n'Roll" is cut to "Rock". A line break rejects the title, while other control characters
// are just removed.
const TitleCase titleCases[] = {
    {"plain", "StreamTitle='A - B';", {"A - B"}},
    {"among other fields", "StreamUrl='http://x';StreamTitle='T';", {"T"}},
    {"blank clears", "StreamTitle='  ';", {""}},
    {"empty clears", "StreamTitle='';", {""}},
    {"trimmed", "StreamTitle=' x ';", {"x"}},
    {"cut at first quote semicolon", "StreamTitle='Rock';n'Roll';", {"Rock"}},
    {"quote inside", "StreamTitle='Don't Stop';", {"Don't Stop"}},
    {"line break", "StreamTitle='A\nB';", {}},
    {"carriage return", "StreamTitle='A\rB';", {}},
    {"case sensitive", "streamtitle='x';", {}},
    {"no title", "StreamUrl='x';", {}},
    {"unterminated", "StreamTitle='x", {}},
    {"utf8", "StreamTitle='Halid Beslić – Miljacka';", {"Halid Beslić – Miljacka"}},
    {"malformed utf8", "StreamTitle='a\xC3(\xFF';", {QString("a\uFFFD(\uFFFD")}},
    {"terminal sequences", "StreamTitle='\x1b]0;owned\x07\x1b[2JSong\x7f';", {"]0;owned[2JSong"}},
    {"controls only", "StreamTitle='\x1b\x07';", {""}},
    {"cut at 500", "StreamTitle='" + QByteArray(600, 't') + "';", {QString(500, 't')}},
};

class IcyTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(IcyTitle, FindsTheStreamTitle) {
    Stripped out(3);
    // The audio after the block shows that a block is skipped in full even when its title is
    // rejected.
    out.stripper.add("abc" + metaBlock(GetParam().text) + "def");
    EXPECT_EQ(out.titles, GetParam().titles);
    EXPECT_EQ(out.audio, "abcdef");
}

INSTANTIATE_TEST_SUITE_P(Titles, IcyTitle, ::testing::ValuesIn(titleCases), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may not hold spaces: "quote inside" becomes "quote_inside".
    for (char& ch : name) {
        if (ch == ' ')
            ch = '_';
    }
    return name;
});

// The stripper doesn't filter repeats. The second block ends the body, so a title is reported
// without waiting for more audio.
TEST(IcyStripper, SameTitleInEveryBlockIsReportedEveryTime) {
    Stripped out(2);
    const QByteArray block = metaBlock("StreamTitle='Same';");
    out.stripper.add("ab" + block + "cd" + block);
    EXPECT_EQ(out.titles, (QStringList{"Same", "Same"}));
}

TEST(IcyStripper, MetaintBelowOneIsRefused) {
    auto make = [](int metaint) {
        IcyStripper(
            metaint, [](QByteArrayView) {}, [](const QString&) {});
    };
    EXPECT_THROW(make(0), std::invalid_argument);
    EXPECT_THROW(make(-3), std::invalid_argument);
    EXPECT_NO_THROW(make(1));
}

TEST(ParseMetaint, AcceptsOnlyWholeNumbersOfAtLeastOne) {
    EXPECT_EQ(parseMetaint("16000"), 16000);
    EXPECT_EQ(parseMetaint(" 8192 "), 8192);
    EXPECT_EQ(parseMetaint("1"), 1);
    // A number followed by other text is refused as a whole, not read up to that text, and
    // 99999999999 is too large for a 32-bit int.
    for (const char* bad : {"0", "-5", "abc", "", "12.5", "99999999999", "16000x"}) {
        EXPECT_EQ(parseMetaint(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace orvanta
