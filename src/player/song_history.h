#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/clock.h"
#include "platform/json_file.h"

namespace orvanta {

class RadioHandler;

// One song as it began: the local time its title took effect, and the station it played on.
class SongEntry {
    Q_GADGET
    Q_PROPERTY(QDateTime time READ time CONSTANT)
    Q_PROPERTY(QString stationId READ stationId CONSTANT)
    Q_PROPERTY(QString station READ station CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    SongEntry() = default;
    SongEntry(QDateTime time, QString stationId, QString station, QString title);

    const QDateTime& time() const { return _time; }
    const QString& stationId() const { return _stationId; }
    const QString& station() const { return _station; }
    const QString& title() const { return _title; }

    bool operator==(const SongEntry&) const = default;

private:
    QDateTime _time;
    QString _stationId;
    QString _station;
    QString _title;
};

// What played: the last `maxEntries` songs, oldest first, kept in DIR/history.json and written
// whole, as the station list is, but at most once per `writeInterval`: a station that sends a
// title a second would otherwise rewrite the file with two syncs each time. What that holds back
// is written when playback stops, at `saved()` (the program's and the CLI's end) and at `clear()`.
// A file that cannot be read is moved aside (NAME.broken, ...) and the history starts empty.
// `changed` follows every change at once.
class SongHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int maxEntries = 500;
    static constexpr Millis writeInterval = std::chrono::seconds(10);

    // Opens DIR/history.json; a missing file is an empty history and creates nothing.
    static std::unique_ptr<SongHistory> open(const QString& dataDir, Clock& clock);

    SongHistory(QString filePath, Clock& clock, QObject* parent = nullptr);

    // The songs of the file at `path`, oldest first, at most `maxEntries`; none when it does not
    // exist. Throws std::runtime_error when it cannot be read. Touches nothing.
    static QList<SongEntry> read(const QString& path);
    // The JSON object of one entry, as the file holds it.
    static nlohmann::ordered_json toJson(const SongEntry& entry);

    const QList<SongEntry>& entries() const { return _entries; }
    // Adds `entry` as the newest song, unless the newest already is this title on this station:
    // a title sent again (after an advert, a reconnect or a restart) is the same song.
    void add(SongEntry entry);
    // Forgets every song and writes that at once.
    void clear();
    // Writes what the rate limit holds back at once, then completes once every write has
    // finished; true when the file is current.
    QCoro::Task<bool> saved();

    // Adds each song title that `handler` publishes as now playing, at the clock's local time,
    // and writes what is held back when it stops playing.
    void follow(RadioHandler& handler);
    // Adds nothing more of the handler's songs (a run that must not write the data folder).
    void stopFollowing();

signals:
    void changed();
    // A new song, after `changed`: not for a title that was already the newest.
    void added(const orvanta::SongEntry& entry);

private:
    void _load();
    void _changed();
    void _writeNow();

    Clock& _clock;
    JsonFile _file;
    QList<SongEntry> _entries;
    bool _unsaved = false;
    std::optional<TimePoint> _lastWrite;
    std::unique_ptr<Timer> _heldBack;  // the write at the end of the interval
    QMetaObject::Connection _following;
    QMetaObject::Connection _stopping;
};

}  // namespace orvanta
