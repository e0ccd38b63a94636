// What a listener does: hears a song, presses "Save song" half way through, and finds it whole
// from its first frame, tagged, in the folder. The real engine over the test station, whose
// titles change at known bytes; the saved frames are compared with the station's.

#include <QDir>
#include <QTemporaryDir>

#include "engine_integration/live_engine.h"
#include "player/song_file.h"
#include "support/frame_continuity.h"
#include "support/generated_audio.h"
#include "support/live_mp3_route.h"
#include "support/saved_song.h"
#include "support/test_station.h"

namespace orvanta::testing {
namespace {

constexpr qint64 second = kGeneratedMp3BytesPerSecond;

TEST_F(LiveEngineTest, ASongSavedHalfWayThroughIsWholeFromItsFirstFrame) {
    TestStation station;
    Route live = liveMp3Route(3);
    live.metaint = second;
    live.titles = {{0, "Intro"}, {4 * second, "Artist - Whole"}, {8 * second, "Next"}};
    station.setRoute("/live", live);
    make(station.url("/live"), 2, 60);
    openPlayer(start(), true);

    // Half way: two seconds into the song as the player plays it.
    const auto heardSong = [&] { return stats.title() == "Artist - Whole"; };
    while (!heardSong() && playing.elapsed() < 15'000)
        readPlayer(heard.size() + second, 3s);
    ASSERT_TRUE(heardSong()) << logLines.join("\n").toStdString();
    const qint64 songHeardAt = playing.elapsed();
    while (playing.elapsed() < songHeardAt + 2'000)
        readPlayer(heard.size() + second / 4, 3s);
    const auto song = engine->playingSong();
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->startKept);

    QTemporaryDir dir;
    std::optional<bool> finished;
    QString error;
    const auto file = SongFile::create(
        dir.path(), "Artist - Whole", Codec::mp3,
        songTags(song->title, "Test FM", QDate::currentDate()),
        {.finished = [&finished](bool whole, const QString&) { finished = whole; }},
        SongFile::Unfinished::markedPart, &error);
    ASSERT_TRUE(file) << error.toStdString();
    engine->saveSong(song->titleFrame, 0, file);
    while (!finished && playing.elapsed() < songHeardAt + 10'000)
        readPlayer(heard.size() + second / 4, 3s);
    ASSERT_EQ(finished, true) << "the next title ends it";

    const SavedSong saved = readSavedSong(dir.filePath("Artist - Whole.mp3"));
    EXPECT_EQ(saved.title, "Whole");
    EXPECT_EQ(saved.artist, "Artist");
    const QByteArray& source = generatedMp3().bytes;
    const ContinuityReport report = checkContinuity(saved.audio, source);
    ASSERT_TRUE(report.continuous()) << report;
    const int first = frameHoldingByte(source, 4 * second);
    EXPECT_EQ(report.firstSourceFrame, first);
    EXPECT_EQ(report.frames, frameHoldingByte(source, 8 * second) - first);
}

}  // namespace
}  // namespace orvanta::testing
