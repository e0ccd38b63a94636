/*
 * Checks the list of songs heard: what counts as a new song, how the list is limited and saved,
 * and how it is read back from a damaged file. Entries are added directly or by following a
 * handler, whose sources publish stats with titles. Saving is a task of its own, so a test runs
 * saved() to its end before it reads the file or opens the history again.
 */
#include "player/song_history.h"
#include "handler_fixture.h"
#include "support/files.h"

namespace orvanta::testing {
namespace {

// The time has a fixed offset of 3600 s, so the text written to the file ends in +01:00 whatever
// the time zone of the machine.
SongEntry song(const QString& title, const QString& stationId = "a", int minute = 0) {
    return SongEntry(QDateTime(QDate(2026, 12, 25), QTime(18, minute), Qt::OffsetFromUTC, 3600),
                     stationId, "Station " + stationId, title);
}

class SongHistoryTest : public HandlerTest {
protected:
    QString path() const { return dir.filePath("history.json"); }
    QStringList titles(const SongHistory& history) const {
        QStringList found;
        for (const auto& entry : history.entries())
            found << entry.title();
        return found;
    }
};

TEST_F(SongHistoryTest, KeepsTheLastSongsAndATitleAgainInARowOnce) {
    auto history = SongHistory::open(dir.path());
    EXPECT_TRUE(history->entries().isEmpty());
    // Opening alone must not create the file; it appears when there is something to save.
    EXPECT_FALSE(QFile::exists(path()));

    history->add(song("One"));
    history->add(song("One"));       // sent again: the same song
    history->add(song("One", "b"));  // the same title on another station is another song
    history->add(song("Two"));
    // This "One" counts again because "Two" came between: a new song is compared with the last
    // entry, not with the whole list.
    history->add(song("One"));
    EXPECT_EQ(titles(*history), QStringList({"One", "One", "Two", "One"}));

    // The numbers are all different, so none is dropped as a repeat. They fill the list exactly
    // and push out the four songs before them, which leaves "0" as the oldest.
    for (int number = 0; number < SongHistory::maxEntries; ++number)
        history->add(song(QString::number(number)));
    EXPECT_EQ(history->entries().size(), SongHistory::maxEntries);
    EXPECT_EQ(history->entries().first().title(), "0");
    ASSERT_TRUE(runTask(history->saved()));

    const auto reopened = SongHistory::open(dir.path());
    EXPECT_EQ(reopened->entries(), history->entries());
    reopened->clear();
    // Clearing has to reach the disk as well, or the old songs would be back at the next opening.
    ASSERT_TRUE(runTask(reopened->saved()));
    EXPECT_TRUE(SongHistory::open(dir.path())->entries().isEmpty());
}

TEST_F(SongHistoryTest, WritesOneObjectPerSongWithTheTimeAndItsOffset) {
    auto history = SongHistory::open(dir.path());
    history->add(song("Artist - Title", "a", 5));
    ASSERT_TRUE(runTask(history->saved()));
    // Compared byte for byte, so the order of the keys, the indent of two spaces and the missing
    // line break at the end are all fixed.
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
    // Valid JSON of the wrong shape is treated like text that is not JSON: "songs" must be a list
    // inside an object. Inside a good list the entries are judged singly: one without a time, one
    // that is no object, one with an unreadable time and one with an empty title are skipped, and
    // the file stays. The kept entry has no station name, which is allowed.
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
        // A file set aside in the round before would otherwise make the check below pass or fail
        // for the wrong reason.
        QFile::remove(path() + ".broken");
        writeBytes(path(), content);
        const auto history = SongHistory::open(dir.path());
        EXPECT_EQ(titles(*history), expected);
        EXPECT_EQ(QFile::exists(path() + ".broken"), broken);
        // The broken file is moved and not copied, so its old path is free for a new history.
        EXPECT_EQ(QFile::exists(path()), !broken);
    }
}

TEST_F(SongHistoryTest, FollowsTheSongsTheHandlerPublishesWithTheirStation) {
    auto history = SongHistory::open(dir.path());
    history->follow(*handler, clock);
    playAndSettle("a");
    const auto publish = [this](std::optional<QString> title) {
        // The source is looked up at each call, so after the switch to b the titles come from the
        // source of b.
        lastSource()->stats().publish(EngineStats({.connected = true, .title = title}));
        ManualClock::drain();
    };
    publish(std::nullopt);
    publish("First");
    publish("First");
    // A spell without a title adds no entry, and the title after it is taken as usual.
    publish(std::nullopt);
    publish("Second");
    playAndSettle("b");
    publish("Third");

    ASSERT_EQ(titles(*history), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(history->entries()[0].stationId(), "a");
    EXPECT_EQ(history->entries()[0].station(), "Alpha");
    // The time comes from the clock handed to follow(), not from the system, so it can be compared
    // exactly.
    EXPECT_EQ(history->entries()[0].time(), clock.localTime());
    EXPECT_EQ(history->entries()[2].station(), "Beta");
}

}  // namespace
}  // namespace orvanta::testing
