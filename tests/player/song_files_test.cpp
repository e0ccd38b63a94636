// The files of saved songs and recordings: their names, their ID3v2.4 tags read back with
// TagLib, and a write that fails.

#include <gtest/gtest.h>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "player/song_file.h"
#include "player/song_file_name.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/generated_frames.h"

namespace orvanta::testing {
namespace {

// Repeats a string and not a QChar, because a character such as the emoji below takes two QChars.
// Zero times gives an empty string.
QString repeated(const QString& text, int times) {
    QString all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct StemCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores;
    // the apostrophe in one case is therefore removed below.
    const char* name;
    QString title;
    QString stem;
};

class FileStemTest : public ::testing::TestWithParam<StemCase> {};

TEST_P(FileStemTest, ATitleIsMadeSafeForAFileName) {
    EXPECT_EQ(safeFileStem(GetParam().title), GetParam().stem);
}

// Two limits apply, and the tighter one wins. The first is 120 characters: 200 letters are cut to
// 120, and "Abba - " takes 7, which leaves 113. The second is bytes, with room kept for what is
// added to the stem: 118 Cyrillic letters of 2 bytes and 59 emoji of 4 both make 236. When artist
// and title are both long they share the space: 58 + 3 + 59 = 120 characters, or 116 + 3 + 116 =
// 235 bytes. A cut that would end in a space loses it, so 119 letters remain.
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
        // Two bytes each: the bytes left for " (part)" end it first.
        StemCase{"longCyrillic", repeated(QString("ш"), 130), repeated(QString("ш"), 118)},
        // 120 characters of four bytes would pass the 255 bytes of a name.
        StemCase{"longBeyondAName'sBytes", repeated(QString("🎵"), 100), repeated(QString("🎵"), 59)},
        StemCase{"cutBeforeASpace", repeated("a", 119) + " b", repeated("a", 119)},
        StemCase{"forbiddenElsewhere", "A<B>C:D\"E|F?G*H", "A B C D E F G H"},
        StemCase{"leadingDashReadsAsAnOption", "-rf - .x", "rf - .x"},
        StemCase{"directionControls", "Ime\u202E3pm.exe", "Ime 3pm.exe"},
        StemCase{"longArtistKeepsTheTitle", repeated("a", 200) + " - Song",
                 repeated("a", 113) + " - Song"},
        StemCase{"longTitleKeepsTheArtist", "Abba - " + repeated("b", 200),
                 "Abba - " + repeated("b", 113)},
        StemCase{"bothLongShareTheName", repeated("a", 100) + " - " + repeated("b", 100),
                 repeated("a", 58) + " - " + repeated("b", 59)},
        StemCase{"bothLongShareTheBytes",
                 repeated(QString("🎵"), 100) + " - " + repeated(QString("ш"), 100),
                 repeated(QString("🎵"), 29) + " - " + repeated(QString("ш"), 58)}),
    [](const auto& info) { return QString(info.param.name).remove('\'').toStdString(); });

TEST(FileNameTest, ARecordingIsNamedByItsStationAndStartAndAClashGetsANumber) {
    QTemporaryDir dir;
    const QDateTime start(QDate(2026, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(recordingStem("Radio 1/2", start), "Radio 1-2 2026-03-07 09-05-02");
    // The time with its leading space takes 20 characters, so 100 of the 150 are left for the name
    // within the limit of 120. Cutting the end instead would lose the time that tells recordings
    // apart.
    EXPECT_EQ(recordingStem(repeated("r", 150), start), repeated("r", 100) + " 2026-03-07 09-05-02")
        << "a long name gives way to the time";

    std::vector<QString> names;
    for (int i = 0; i < 3; ++i) {
        // Each call creates the file on the disk, and it stays there after the handle is gone. The
        // next round therefore finds "Song.mp3" taken and counts on from 2.
        const auto file = createFreeFile(QDir(dir.path()), "Song", "mp3");
        ASSERT_TRUE(file);
        names.push_back(QFileInfo(file->fileName()).fileName());
    }
    EXPECT_EQ(names, (std::vector<QString>{"Song.mp3", "Song (2).mp3", "Song (3).mp3"}));

    QString error;
    // A missing folder is not created: the result is empty and the reason goes to `error`, an
    // argument that may be left out, as above.
    EXPECT_FALSE(createFreeFile(QDir(dir.filePath("missing")), "Song", "mp3", &error));
    EXPECT_FALSE(error.isEmpty());
}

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
    // Tag and audio are joined directly, with no gap, which the offset check at the end relies on.
    writeBytes(path, id3v24Tag(songTags(GetParam().streamTitle, QString("Радио Šarm"),
                                        QDate(2026, 12, 25))) +
                         mp3Frames(3));

    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    // The tag belongs to `file` and must not be used after it.
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    ASSERT_TRUE(tag);
    // The date is read from TDRC, a frame that came with version 2.4, so the header has to declare
    // that version.
    EXPECT_EQ(tag->header()->majorVersion(), 4u);
    // Gives an empty string for a frame that is absent, so a case without an artist passes whether
    // TPE1 is left out or empty. The text is taken as UTF-8 to keep the non-Latin cases intact.
    const auto text = [tag](const char* id) {
        const auto& frames = tag->frameListMap()[id];
        return frames.isEmpty() ? QString()
                                : QString::fromStdString(frames.front()->toString().to8Bit(true));
    };
    EXPECT_EQ(text("TIT2"), GetParam().title);
    EXPECT_EQ(text("TPE1"), GetParam().artist);
    EXPECT_EQ(QString::fromStdString(tag->comment().to8Bit(true)), QString("Радио Šarm"));
    EXPECT_EQ(text("TDRC"), "2026-12-25");
    // Compares where TagLib finds the first frame with the size the tag declares for itself. A
    // wrong size in the header would make a player look for the audio in the wrong place.
    EXPECT_EQ(file.firstFrameOffset(),
              static_cast<long>(file.ID3v2Tag()->header()->completeTagSize()))
        << "the audio begins right after the tag";
}

// The separator is " - " with its spaces, so "A-B" is all title and the artist stays empty. The
// thousand characters matter for the lengths: version 2.4 stores sizes with seven bits to a byte,
// which differs from plain bytes above 127. The number 1000 would be 7 and 104 (7 * 128 + 104),
// not 3 and 232.
INSTANTIATE_TEST_SUITE_P(
    Titles, Id3TagTest,
    ::testing::Values(TagCase{"artistAndTitle", "A - B", "B", "A"},
                      TagCase{"theFirstSeparatorSplits", "A - B - C", "B - C", "A"},
                      TagCase{"noSeparator", "A-B", "A-B", ""},
                      TagCase{"nonLatin", QString("Мара Ђорђевић - Љубав 愛"), QString("Љубав 愛"),
                              QString("Мара Ђорђевић")},
                      TagCase{"thousandCharacters", repeated("x", 1000), repeated("x", 1000), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets the event loop write until `done`; false when it never is.
template <typename Done>
bool writtenUntil(Done done) {
    // `done` is asked before each pass, so a finished file costs none. The limit of 1000 passes
    // turns an event that never comes into a failed test and not a hanging one.
    for (int pass = 0; pass < 1000 && !done(); ++pass)
        QCoreApplication::processEvents();
    return done();
}

// Events of a file, after the event loop has written what it holds.
struct SongFileRun {
    // Empty until the file reports its end, which keeps "not reported yet" apart from `false`, a
    // reported cut.
    std::optional<bool> whole;
    QStringList failures;
    // Set by either event, so it holds the place named in the latest one.
    QString path;

    // The callbacks hold the address of this object, so it must stay in place until the file has
    // reported; the tests create it before the file and wait for the event.
    SongFile::Events events() {
        return {[this](bool finishedWhole, const QString& at) {
                    whole = finishedWhole;
                    path = at;
                },
                [this](const QString& reason, const QString& at) {
                    failures << reason;
                    path = at;
                }};
    }
};

// The file name and the tag come from the same title, so the expected names below all begin with
// "A - B". On failure the reason from create() is shown in the test's output.
std::shared_ptr<SongFile> songFile(const QTemporaryDir& dir, SongFileRun& run,
                                   SongFile::Unfinished unfinished) {
    QString error;
    auto file = SongFile::create(dir.path(), "A - B", Codec::mp3,
                                 songTags("A - B", "Station", QDate(2026, 1, 1)), run.events(),
                                 unfinished, &error);
    EXPECT_TRUE(file) << error.toStdString();
    return file;
}

// Sorted by name, so the lists in the tests must be in that order: "A - B (part) (2).mp3" precedes
// "A - B (part).mp3" because a space sorts before a dot.
QStringList fileNames(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

struct EndCase {
    const char* name;
    SongFile::Unfinished unfinished;
    // What the test passes to finish(), and what the event must report back unchanged.
    bool whole;
    QStringList files;
};

class SongFileEndTest : public ::testing::TestWithParam<EndCase> {};

// Only a whole song is named as one: a cut one is marked a part, or removed where only whole
// songs are wanted; a recording keeps its name.
TEST_P(SongFileEndTest, AFileIsNamedForWhatItHolds) {
    QTemporaryDir dir;
    SongFileRun run;
    auto file = songFile(dir, run, GetParam().unfinished);
    // The frames are accepted here but reach the disk later, on the event loop.
    for (quint32 index = 0; index < 3; ++index)
        EXPECT_TRUE(file->write(mp3Frame(index)));
    file->finish(GetParam().whole);
    // The test gives up its handle straight after finish(); the writing must still run to its end
    // and report.
    file.reset();
    // Asks whether the optional holds a value, not whether that value is true: finish() itself
    // must not report anything yet.
    EXPECT_FALSE(run.whole) << "written on the event loop";
    ASSERT_TRUE(writtenUntil([&run] { return run.whole.has_value(); }));
    EXPECT_EQ(run.whole, GetParam().whole);
    EXPECT_EQ(fileNames(dir), GetParam().files);
    // With `removed`, a cut song leaves no file, so there is no name or content to compare.
    if (!GetParam().files.isEmpty()) {
        // The event carries the final name, with the part mark where there is one.
        EXPECT_EQ(QFileInfo(run.path).fileName(), GetParam().files.front());
        EXPECT_TRUE(readBytes(run.path).endsWith(mp3Frames(3)));
    }
}

// A cut song gets " (part)" or disappears, depending on the mode. A recording passes false as
// well, yet keeps its plain name, because its end is no cut.
INSTANTIATE_TEST_SUITE_P(
    Ends, SongFileEndTest,
    ::testing::Values(
        EndCase{"wholeSong", SongFile::Unfinished::markedPart, true, {"A - B.mp3"}},
        EndCase{"cutSong", SongFile::Unfinished::markedPart, false, {"A - B (part).mp3"}},
        EndCase{"cutWhereOnlyWholeOnesAreKept", SongFile::Unfinished::removed, false, {}},
        EndCase{
            "wholeWhereOnlyWholeOnesAreKept", SongFile::Unfinished::removed, true, {"A - B.mp3"}},
        EndCase{"endedRecording", SongFile::Unfinished::kept, false, {"A - B.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Minutes of audio handed over at once go to the disk over several passes of the event loop,
// so the window is never held up for all of them.
TEST(SongFileTest, ALongSongIsWrittenASliceAtATime) {
    QTemporaryDir dir;
    SongFileRun run;
    auto file = songFile(dir, run, SongFile::Unfinished::markedPart);
    constexpr int frames = 3'000;  // 1.25 MB, 78 s
    // The event loop does not run in here, so all the frames pile up in memory first.
    for (quint32 index = 0; index < frames; ++index)
        file->write(mp3Frame(index));
    file->finish(true);
    // Before the first pass the disk holds just the tag, so this size is the tag's, and the
    // complete size follows by adding the frames.
    const qint64 tag = QFileInfo(file->path()).size();
    const qint64 whole = tag + qint64(frames) * mp3FrameBytes;
    std::vector<qint64> sizes;
    // Takes one size per pass and gives up after 100, so a file that never finishes fails the
    // check on `whole`.
    while (!run.whole && sizes.size() < 100) {
        QCoreApplication::processEvents();
        sizes.push_back(QFileInfo(file->path()).size());
    }
    EXPECT_EQ(run.whole, true);
    EXPECT_EQ(sizes.back(), whole);
    // Four passes or more, the first of them with under a third of the file: together they show
    // that the work is spread out and not done in one pass with idle ones after it.
    EXPECT_GT(sizes.size(), 3u);
    EXPECT_LT(sizes.front(), whole / 3) << "the first pass wrote " << sizes.front();
}

TEST(SongFileTest, APartNeverReplacesAnEarlierPart) {
    QTemporaryDir dir;
    writeBytes(dir.filePath("A - B (part).mp3"), "earlier");
    SongFileRun run;
    // No frame is written, and the handle is dropped at the end of the statement; the part is
    // still named and reported.
    songFile(dir, run, SongFile::Unfinished::markedPart)->finish(false);
    ASSERT_TRUE(writtenUntil([&run] { return run.whole.has_value(); }));
    EXPECT_EQ(fileNames(dir), (QStringList{"A - B (part) (2).mp3", "A - B (part).mp3"}));
    // The earlier content must survive too: a free name alone would not show that the old file was
    // left untouched.
    EXPECT_EQ(readBytes(dir.filePath("A - B (part).mp3")), "earlier");
}

struct FailureCase {
    const char* name;
    SongFile::Unfinished unfinished;
    QStringList files;
};

class SongFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A write that fails ends the file, once: a song is never left named as a whole one.
TEST_P(SongFileFailureTest, AFailedWriteIsReportedOnceAndNothingMoreIsWritten) {
    QTemporaryDir dir;
    SongFileRun run;
    auto file = songFile(dir, run, GetParam().unfinished);
    // Accepted, because the frame is only queued; the disk is not tried until the event loop runs.
    EXPECT_TRUE(file->write(mp3Frame(0)));
    {
        // The disk is full only inside this block, and the single pass in it is where the queued
        // write fails.
        FullDisk full;
        QCoreApplication::processEvents();
    }
    // There is room again by now, so the refusal comes from the file remembering its failure and
    // not from the disk.
    EXPECT_FALSE(file->write(mp3Frame(1)));
    // Finishing as whole after a failure must neither report an end nor add a second failure.
    file->finish(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(run.failures.size(), 1);
    EXPECT_FALSE(run.whole) << "a failed file is not reported finished";
    EXPECT_EQ(fileNames(dir), GetParam().files);
    // value(0) is an empty string when no file is expected, so where the file is removed the
    // failure has to name no path.
    EXPECT_EQ(QFileInfo(run.path).fileName(), GetParam().files.value(0));
}

// Each mode treats a failed file like a cut one, even though finish(true) was called: marked as a
// part, removed, or kept under its name.
INSTANTIATE_TEST_SUITE_P(
    Failures, SongFileFailureTest,
    ::testing::Values(FailureCase{"song", SongFile::Unfinished::markedPart, {"A - B (part).mp3"}},
                      FailureCase{"whereOnlyWholeSongsAreKept", SongFile::Unfinished::removed, {}},
                      FailureCase{"recording", SongFile::Unfinished::kept, {"A - B.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::testing
