// The files of saved songs and recordings: their names, their ID3v2.4 tags read back with
// TagLib, and a write that fails.

#include <gtest/gtest.h>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <QTemporaryDir>

#include "player/song_file.h"
#include "player/song_file_name.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/generated_frames.h"

namespace orvanta::testing {
namespace {

// Takes a text and not a single QChar, since an emoji fills two UTF-16 units and would not fit in
// one.
QString repeated(const QString& text, int times) {
    QString all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// One row: `name` becomes part of the test's name, `title` goes in and `stem` is the file name
// expected without its ending.
struct StemCase {
    const char* name;
    QString title;
    QString stem;
};

class FileStemTest : public ::testing::TestWithParam<StemCase> {};

TEST_P(FileStemTest, ATitleIsMadeSafeForAFileName) {
    EXPECT_EQ(safeFileStem(GetParam().title), GetParam().stem);
}

// Slashes of both kinds become dashes, control characters become spaces, and what is left over at
// the ends is dropped. The length stops at 120: 120 letters ш take 240 bytes in UTF-8, and 60
// notes take 240 bytes as well. In the last row the cut after 120 characters would leave a space
// at the end, so 119 remain. The literal with \x01 is split because the D after it would be read
// as another hex digit. The apostrophe is removed from the name since test names may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Titles, FileStemTest,
    ::testing::Values(
        StemCase{"plain", "Artist - Song", "Artist - Song"},
        StemCase{"slashes", "AC/DC - Back\\Black", "AC-DC - Back-Black"},
        StemCase{"controlCharacters",
                 "A\tB\nC\x01"
                 "D\u200E",
                 "A B C D"},
        StemCase{"hiddenOrFolderNames", "..", "_"}, StemCase{"leadingDot", ".hidden", "hidden"},
        StemCase{"nothingLeft", "\n\t", "_"},
        StemCase{"longLatin", repeated("a", 200), repeated("a", 120)},
        StemCase{"longCyrillic", repeated(QString("ш"), 130), repeated(QString("ш"), 120)},
        // 120 characters of four bytes would pass the 255 bytes of a name.
        StemCase{"longBeyondAName'sBytes", repeated(QString("🎵"), 100), repeated(QString("🎵"), 60)},
        StemCase{"cutBeforeASpace", repeated("a", 119) + " b", repeated("a", 119)}),
    [](const auto& info) { return QString(info.param.name).remove('\'').toStdString(); });

TEST(FileNameTest, ARecordingIsNamedByItsStationAndStartAndAClashGetsANumber) {
    QTemporaryDir dir;
    // The station's slash is replaced as in a title, and the time is written with dashes, because
    // a colon is not allowed in file names everywhere.
    const QString stem = recordingStem("Radio 1/2", QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)));
    EXPECT_EQ(stem, "Radio 1-2 2026-03-07 09-05-02");

    std::vector<QString> names;
    // Each file stays on disk after its object is gone, so the next round meets the name as taken:
    // the first has no number and the second gets (2).
    for (int i = 0; i < 3; ++i) {
        const auto file = createFreeFile(QDir(dir.path()), "Song", "mp3");
        ASSERT_TRUE(file);
        names.push_back(QFileInfo(file->fileName()).fileName());
    }
    EXPECT_EQ(names, (std::vector<QString>{"Song.mp3", "Song (2).mp3", "Song (3).mp3"}));

    QString error;
    // A missing folder is not created: the result is empty and the reason goes into `error`, so
    // the search for a free name has to end on such a failure.
    EXPECT_FALSE(createFreeFile(QDir(dir.filePath("missing")), "Song", "mp3", &error));
    EXPECT_FALSE(error.isEmpty());
}

// One row: the title as the stream sends it, then the title and artist that should be read back
// from the tag.
struct TagCase {
    const char* name;
    QString streamTitle;
    QString title;
    QString artist;
};

class Id3TagTest : public ::testing::TestWithParam<TagCase> {};

// The tag and three frames, read back by TagLib as any player's library would.
TEST_P(Id3TagTest, TheTagReadsBackWithTitleArtistStationAndDate) {
    QTemporaryDir dir;
    const QString path = dir.filePath("song.mp3");
    writeBytes(path,
               id3v24Tag({GetParam().streamTitle, QString("Радио Šarm"), QDate(2026, 12, 25)}) +
                   mp3Frames(3));

    // TagLib takes the path as bytes, so it is encoded the way Qt encodes file names on this
    // system.
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->header()->majorVersion(), 4u);
    // Returns the first frame with this id as UTF-8 text. A missing frame reads as empty, so the
    // rows without an artist pass whether the frame is left out or left blank.
    const auto text = [tag](const char* id) {
        const auto& frames = tag->frameListMap()[id];
        return frames.isEmpty() ? QString()
                                : QString::fromStdString(frames.front()->toString().to8Bit(true));
    };
    EXPECT_EQ(text("TIT2"), GetParam().title);
    EXPECT_EQ(text("TPE1"), GetParam().artist);
    EXPECT_EQ(QString::fromStdString(tag->comment().to8Bit(true)), QString("Радио Šarm"));
    EXPECT_EQ(text("TDRC"), "2026-12-25");
    // A wrong size in the tag's header would make a player look for sound in the wrong place. The
    // first frame has to be found exactly where the tag says it ends, header included.
    EXPECT_EQ(file.firstFrameOffset(),
              static_cast<long>(file.ID3v2Tag()->header()->completeTagSize()))
        << "the audio begins right after the tag";
}

// The title is split at the first dash that has spaces around it: "A - B - C" gives artist A and
// title "B - C", while "A-B" stays whole. The thousand characters test the sizes: ID3v2.4 stores
// seven bits in each size byte, so a size written as a plain number would be read correctly just
// up to 127.
INSTANTIATE_TEST_SUITE_P(
    Titles, Id3TagTest,
    ::testing::Values(TagCase{"artistAndTitle", "A - B", "B", "A"},
                      TagCase{"theFirstSeparatorSplits", "A - B - C", "B - C", "A"},
                      TagCase{"noSeparator", "A-B", "A-B", ""},
                      TagCase{"nonLatin", QString("Мара Ђорђевић - Љубав 愛"), QString("Љубав 愛"),
                              QString("Мара Ђорђевић")},
                      TagCase{"thousandCharacters", repeated("x", 1000), repeated("x", 1000), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongFileTest, AFailedWriteIsReportedOnceAndNothingMoreIsWritten) {
    QTemporaryDir dir;
    auto file = createFreeFile(QDir(dir.path()), "Song", "mp3");
    ASSERT_TRUE(file);
    QStringList failures;
    // Left empty until the callback runs, so that not being called can be told apart from being
    // called with false.
    std::optional<bool> finished;
    SongFile song(std::move(file), {"A - B", "Station", QDate(2026, 1, 1)},
                  {[&](bool whole) { finished = whole; },
                   [&](const QString& reason) { failures << reason; }});
    EXPECT_TRUE(song.write(mp3Frame(0)));
    {
        // Writes fail while this object lives. The first write went through before it, so the
        // failure comes from the disk and not from the file.
        FullDisk full;
        EXPECT_FALSE(song.write(mp3Frame(1)));
    }
    // The disk has room again here, but the song stays failed: writing on would leave a gap in the
    // middle of the file.
    EXPECT_FALSE(song.write(mp3Frame(2)));
    song.finish(true);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(finished) << "a failed file is not reported finished";
}

TEST(SongFileTest, ASongCutShortIsRemovedWhereOnlyWholeSongsAreKept) {
    QTemporaryDir dir;
    for (const bool whole : {true, false}) {
        auto file = createFreeFile(QDir(dir.path()), whole ? "whole" : "cut", "mp3");
        // The path is read now because the file is moved into the song on the next line.
        const QString path = file->fileName();
        // The last argument asks for whole songs only, so finish(false) deletes the file. The
        // callbacks are left empty, which a song has to cope with.
        SongFile song(std::move(file), {"A - B", "Station", QDate(2026, 1, 1)}, {}, true);
        song.write(mp3Frame(0));
        song.finish(whole);
        EXPECT_EQ(QFile::exists(path), whole) << path.toStdString();
    }
}

}  // namespace
}  // namespace orvanta::testing
