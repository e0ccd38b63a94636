/*
 * Checks the song history: which songs it keeps, how history.json looks on disk, what becomes of a
 * file that can't be read, and when writes happen. Songs go in through add() directly or through
 * follow(), which takes them from the handler. Entries change in memory at once while the file
 * lags behind, so the tests compare entries() with what read() finds at the same path. The manual
 * clock decides when a delayed write is due, and draining it runs the writes that are due now.
 */
#include "player/song_history.h"
#include "handler_fixture.h"
#include "support/files.h"

namespace orvanta::testing {
namespace {

// Builds an entry at 18:00 plus `minute` on a fixed day, one hour ahead of UTC. With the default
// minute two calls give the same time, so repeats differ only by title and station.
SongEntry song(const QString& title, const QString& stationId = "a", int minute = 0) {
    return SongEntry(QDateTime(QDate(2026, 12, 25), QTime(18, minute), Qt::OffsetFromUTC, 3600),
                     stationId, "Station " + stationId, title);
}

class SongHistoryTest : public HandlerTest {
protected:
    QString path() const { return dir.filePath("history.json"); }
    static QStringList titles(const QList<SongEntry>& entries) {
        QStringList found;
        for (const auto& entry : entries)
            found << entry.title();
        return found;
    }
    static QStringList titles(const SongHistory& history) { return titles(history.entries()); }
    // The titles history.json holds once the writes due now have run.
    QStringList written() const {
        ManualClock::drain();
        return titles(SongHistory::read(path()));
    }
};

// Only a repeat directly after the same song of the same station is dropped: five adds leave four
// entries, and the last "One" stays because "Two" came between.
TEST_F(SongHistoryTest, KeepsTheLastSongsAndATitleAgainInARowOnce) {
    auto history = SongHistory::open(dir.path(), clock);
    EXPECT_TRUE(history->entries().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));

    history->add(song("One"));
    history->add(song("One"));       // sent again: the same song
    history->add(song("One", "b"));  // the same title on another station is another song
    history->add(song("Two"));
    history->add(song("One"));
    EXPECT_EQ(titles(*history), QStringList({"One", "One", "Two", "One"}));

    // As many distinct titles as the history holds push out the four songs from before, so "0"
    // becomes the oldest entry.
    for (int number = 0; number < SongHistory::maxEntries; ++number)
        history->add(song(QString::number(number)));
    EXPECT_EQ(history->entries().size(), SongHistory::maxEntries);
    EXPECT_EQ(history->entries().first().title(), "0");
    // The write has to finish before a second history opens the folder, or it would read an older
    // file.
    ASSERT_TRUE(runTask(history->saved()));

    const auto reopened = SongHistory::open(dir.path(), clock);
    EXPECT_EQ(reopened->entries(), history->entries());
    reopened->clear();
    ASSERT_TRUE(runTask(reopened->saved()));
    EXPECT_TRUE(SongHistory::open(dir.path(), clock)->entries().isEmpty());
}

// Compares the bytes, so key order, indentation and the missing final line break are all part of
// the format.
TEST_F(SongHistoryTest, WritesOneObjectPerSongWithTheTimeAndItsOffset) {
    auto history = SongHistory::open(dir.path(), clock);
    history->add(song("Artist - Title", "a", 5));
    ASSERT_TRUE(runTask(history->saved()));
    EXPECT_EQ(readBytes(path()), R"({
  "songs": [
    {
      "time": "2026-12-25T18:05:00+01:00",
      "stationId": "a",
      "station": "Station a",
      "title": "Artist - Title"
    }
  ]
})");
}

// Each content: the titles it gives, and whether it is set aside as unreadable.
TEST_F(SongHistoryTest, AnUnreadableFileIsSetAsideAndTheHistoryStartsEmpty) {
    // A file is set aside only when it isn't an object with a "songs" list. Bad items inside a
    // good list are skipped one by one: of the five here only "Kept" has a valid time and a title,
    // and its missing station name does no harm.
    const struct {
        const char* content;
        QStringList titles;
        bool broken;
    } cases[] = {
        {"not json", {}, true},
        {R"({"songs": {}})", {}, true},
        {R"([1, 2])", {}, true},
        {R"({"songs": [{"title": "No time"}, 7,
            {"time": "2026-12-25T18:00:00+01:00", "stationId": "a", "title": "Kept"},
            {"time": "yesterday", "title": "Bad time"},
            {"time": "2026-12-25T18:01:00+01:00", "title": ""}]})",
         {"Kept"},
         false},
    };
    for (const auto& [content, expected, broken] : cases) {
        SCOPED_TRACE(content);
        // The cases share one folder, so the file set aside by the case before must go first.
        QFile::remove(path() + ".broken");
        writeBytes(path(), content);
        const auto history = SongHistory::open(dir.path(), clock);
        EXPECT_EQ(titles(*history), expected);
        EXPECT_EQ(QFile::exists(path() + ".broken"), broken);
        // Setting aside moves the file: its old name is free afterwards.
        EXPECT_EQ(QFile::exists(path()), !broken);
    }
}

TEST_F(SongHistoryTest, WritesAtMostOncePerIntervalAndWhatWaitsAtStopSavedAndClear) {
    using std::chrono::milliseconds;
    auto history = SongHistory::open(dir.path(), clock);
    history->follow(*handler);
    history->add(song("One"));
    EXPECT_EQ(written(), QStringList({"One"})) << "the first change waits for nothing";

    // These two come within the interval that the write of "One" began, so they show in memory but
    // not yet in the file.
    history->add(song("Two"));
    history->add(song("Three"));
    EXPECT_EQ(titles(*history), QStringList({"One", "Two", "Three"}));
    // One millisecond short of the interval the file is unchanged; the next millisecond brings
    // both waiting songs in a single write.
    clock.advance(SongHistory::writeInterval - milliseconds(1));
    EXPECT_EQ(written(), QStringList({"One"}));
    clock.advance(milliseconds(1));
    EXPECT_EQ(written(), QStringList({"One", "Two", "Three"}));

    playAndSettle("a");
    history->add(song("Four"));
    // The clock stands still here, so only the stop can have brought "Four" into the file.
    detach(handler->stop());
    EXPECT_EQ(written(), QStringList({"One", "Two", "Three", "Four"})) << "at stop";

    history->add(song("Five"));
    ASSERT_TRUE(runTask(history->saved()));
    // Reads the file without draining the clock first: waiting for saved() must be enough.
    EXPECT_EQ(titles(SongHistory::read(path())).last(), "Five") << "at saved(), the quit's wait";

    // "Six" is still waiting when clear() comes. The emptied list is written without the clock
    // moving, and the later interval must not bring "Six" back.
    history->add(song("Six"));
    history->clear();
    EXPECT_EQ(written(), QStringList());
    clock.advance(SongHistory::writeInterval);
    EXPECT_EQ(written(), QStringList()) << "nothing was left to write";
}

TEST_F(SongHistoryTest, FollowsTheSongsTheHandlerPublishesWithTheirStation) {
    auto history = SongHistory::open(dir.path(), clock);
    history->follow(*handler);
    playAndSettle("a");
    // Publishes engine statistics as the current source would; the drain lets the handler and the
    // history react before the next call.
    const auto publish = [this](std::optional<QString> title) {
        lastSource()->stats().publish(EngineStats({.connected = true, .title = title}));
        ManualClock::drain();
    };
    // A missing title adds nothing, whether it comes before the first song or between two songs.
    publish(std::nullopt);
    publish("First");
    publish("First");
    publish(std::nullopt);
    publish("Second");
    // The station changes before "Third" is published, so that entry must carry the name of the
    // new station.
    playAndSettle("b");
    publish("Third");

    ASSERT_EQ(titles(*history), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(history->entries()[0].stationId(), "a");
    EXPECT_EQ(history->entries()[0].station(), "Alpha");
    EXPECT_EQ(history->entries()[0].time(), clock.localTime());
    EXPECT_EQ(history->entries()[2].station(), "Beta");
}

}  // namespace
}  // namespace orvanta::testing
