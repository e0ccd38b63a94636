// `play --split-songs DIR` against the test station with titles at known bytes: each whole song
// in its own tagged file, exactly the station's frames from its title to the next one.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "cli_play.h"
#include "support/frame_continuity.h"
#include "support/generated_audio.h"
#include "support/live_mp3_route.h"
#include "support/saved_song.h"
#include "support/test_station.h"

namespace orvanta::testing {
namespace {

// Byte offsets in the stream are written as seconds of audio with this: 4 * second is the byte at
// which the fifth second begins.
constexpr qint64 second = kGeneratedMp3BytesPerSecond;

TEST(SplitSongsCliTest, EachWholeSongOfTheRunIsItsOwnTaggedFile) {
    TestStation station;
    Route live = liveMp3Route(14);
    live.metaint = second;
    live.titles = {{0, "Intro"}, {4 * second, "Artist - Whole"}, {9 * second, "Cut By The End"}};
    station.setRoute("/live", live);
    QTemporaryDir dir;
    const QString songs = dir.filePath("songs");

    CliPlay play({station.url("/live").toString(), "--reserve", "10", "--audio", "null",
                  "--duration", "6", "--split-songs", songs});
    ASSERT_TRUE(play.waitForExit(30000));
    EXPECT_EQ(play.exitCode(), 0) << play.errors().toStdString();

    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList{"Artist - Whole.mp3"})
        << "neither the song on the air at the start nor the one the end cut\n"
        << play.logTexts().join("\n").toStdString();
    const SavedSong song = readSavedSong(QDir(songs).filePath("Artist - Whole.mp3"));
    EXPECT_EQ(song.id3Version, 4);
    EXPECT_EQ(song.title, "Whole");
    EXPECT_EQ(song.artist, "Artist");
    EXPECT_EQ(song.comment, "Test FM");
    EXPECT_EQ(song.date, QDate::currentDate().toString(Qt::ISODate));

    const QByteArray& source = generatedMp3().bytes;
    const ContinuityReport report = checkContinuity(song.audio, source);
    ASSERT_TRUE(report.continuous()) << report;
    // With the default second of overlap on each side, to the frame that second ends in.
    const int first = frameHoldingByte(source, 3 * second);
    EXPECT_EQ(report.firstSourceFrame, first);
    EXPECT_EQ(report.frames, frameHoldingByte(source, 10 * second) + 1 - first);
}

}  // namespace
}  // namespace orvanta::testing
