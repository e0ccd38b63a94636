/*
 * Keeps a bounded list of songs, oldest first, and stores it as JSON. Changes of the followed
 * handler's current item reach add, which skips a repeat of the last song and then writes at once
 * or leaves the change to one delayed write. Writing goes through _writeNow, which stores the
 * whole list and does nothing unless _unsaved is set. The constructor loads the stored list; a
 * file that cannot be read is moved aside and the list begins empty.
 */
#include "player/song_history.h"

#include <QDir>

#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "player/radio_handler.h"

namespace orvanta {

using Json = nlohmann::ordered_json;

namespace {

QString text(const Json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string()
               ? QString::fromStdString(value->get<std::string>())
               : QString();
}

// A valid time and a title are required, while a missing station or station id just stays empty. A
// damaged entry is dropped alone and the others still load.
std::optional<SongEntry> entryFromJson(const Json& object) {
    if (!object.is_object())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text(object, "time"), Qt::ISODate);
    const QString title = text(object, "title");
    if (!time.isValid() || title.isEmpty())
        return std::nullopt;
    return SongEntry(time, text(object, "stationId"), text(object, "station"), title);
}

}  // namespace

SongEntry::SongEntry(QDateTime time, QString stationId, QString station, QString title)
    : _time(std::move(time)),
      _stationId(std::move(stationId)),
      _station(std::move(station)),
      _title(std::move(title)) {}

std::unique_ptr<SongHistory> SongHistory::open(const QString& dataDir, Clock& clock) {
    return std::make_unique<SongHistory>(QDir(dataDir).filePath("history.json"), clock);
}

SongHistory::SongHistory(QString filePath, Clock& clock, QObject* parent)
    : QObject(parent), _clock(clock), _file(std::move(filePath), [](const QString& error) {
          writeDiagnostic("[history] save failed: " + error);
      }) {
    _load();
}

QList<SongEntry> SongHistory::read(const QString& path) {
    const JsonFile file(path, [](const QString&) {});
    QList<SongEntry> entries;
    if (!file.exists())
        return entries;
    const Json root = file.read();
    // A root that is no object and an object without "songs" both give root.end() and so throw,
    // unlike a missing file, which is an empty history.
    const auto songs = root.is_object() ? root.find("songs") : root.end();
    if (songs == root.end() || !songs->is_array())
        throw std::runtime_error("\"songs\" is not an array");
    for (const Json& song : *songs)
        if (auto entry = entryFromJson(song))
            entries.append(std::move(*entry));
    if (entries.size() > maxEntries)
        entries.remove(0, entries.size() - maxEntries);
    return entries;
}

Json SongHistory::toJson(const SongEntry& entry) {
    return {
        {"time", entry.time().toString(Qt::ISODate).toStdString()},
        {"stationId", entry.stationId().toStdString()},
        {"station", entry.station().toStdString()},
        {"title", entry.title().toStdString()},
    };
}

void SongHistory::_load() {
    try {
        _entries = read(_file.path());
    } catch (const std::exception& error) {
        writeDiagnostic("[history] history.json not readable: " + QString::fromUtf8(error.what()));
        try {
            // Moved away first, because the next save would replace the content that could not be
            // read.
            renameReplacing(_file.path(), backupPath(_file.path()));
        } catch (const std::exception&) {
            // The next save writes over it.
        }
        _entries.clear();
    }
}

void SongHistory::add(SongEntry entry) {
    // Only the last entry is compared: A, A gives one entry with the first time, A, B, A gives
    // three.
    if (!_entries.isEmpty() && _entries.last().title() == entry.title() &&
        _entries.last().stationId() == entry.stationId())
        return;
    _entries.append(entry);
    if (_entries.size() > maxEntries)
        _entries.removeFirst();
    _changed();
    emit added(entry);
}

void SongHistory::clear() {
    _entries.clear();
    // Without this mark _writeNow would return early and the old songs would stay on disk.
    _unsaved = true;
    _writeNow();
    emit changed();
}

QCoro::Task<bool> SongHistory::saved() {
    // Brings a held-back change into the file before its result is awaited.
    _writeNow();
    return _file.saved();
}

void SongHistory::follow(RadioHandler& handler) {
    _following = connect(&handler, &RadioHandler::nowPlayingChanged, this, [this, &handler] {
        const auto& item = handler.nowPlaying();
        // The item's artist text becomes the song title and its title the station.
        if (item && item->artist() && !item->artist()->isEmpty())
            add(SongEntry(_clock.localTime(), item->id(), item->title(), *item->artist()));
    });
    _stopping = connect(&handler, &RadioHandler::playingChanged, this, [this, &handler] {
        if (!handler.playing())
            _writeNow();
    });
}

void SongHistory::stopFollowing() {
    disconnect(_following);
    disconnect(_stopping);
}

void SongHistory::_changed() {
    _unsaved = true;
    const TimePoint now = _clock.now();
    if (!_lastWrite || now - *_lastWrite >= writeInterval)
        _writeNow();
    else if (!_heldBack)
        _heldBack = _clock.after(std::chrono::ceil<Millis>(*_lastWrite + writeInterval - now),
                                 [this] { _writeNow(); });
    emit changed();
}

void SongHistory::_writeNow() {
    // Cleared even when nothing is unsaved, so that _changed can schedule again.
    _heldBack.reset();
    if (!_unsaved)
        return;
    _unsaved = false;
    _lastWrite = _clock.now();
    Json songs = Json::array();
    for (const SongEntry& entry : _entries)
        songs.push_back(toJson(entry));
    _file.save(Json{{"songs", std::move(songs)}});
}

}  // namespace orvanta
