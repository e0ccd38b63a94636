/*
 * Keeps the station list and the last played id in memory and mirrors both to one JSON file.
 * open() builds a store and awaits load(), which fills them from disk or falls back to the
 * defaults. A list edit builds a new list, puts it in place of the old one and calls _changed(),
 * which notifies and then saves; setLast() goes straight to _save(). _save() serialises whatever
 * the members hold at that moment, so they must be assigned before it is called.
 */
#include "stations/station_store.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

#include "platform/diagnostics.h"
#include "stations/default_stations.h"

namespace orvanta {

QCoro::Task<std::unique_ptr<StationStore>> StationStore::open(const QString& dataDir,
                                                              Clock& clock) {
    auto store = std::make_unique<StationStore>(QDir(dataDir).filePath("stations.json"), clock);
    co_await store->load();
    co_return store;
}

// A failed save is only logged: the list in memory keeps the change, and saved() is how a caller
// learns whether the file has it.
StationStore::StationStore(QString filePath, Clock& clock, QObject* parent)
    : QObject(parent), _clock(clock), _file(std::move(filePath), [](const QString& error) {
          writeDiagnostic("[stations] save failed: " + error);
      }) {}

QCoro::Task<> StationStore::load() {
    // A missing file is no error, so nothing is logged or moved aside. _save() is called directly,
    // not through _changed(), so loading emits no signal.
    if (!_file.exists()) {
        _stations = defaultStations();
        _save();
        co_return;
    }
    try {
        const auto root = _file.read();
        if (!root.is_object())
            throw std::runtime_error("the top level is not an object");
        // Entries gather in a local list that replaces _stations only after the loop, so an
        // exception halfway leaves no partly read list.
        QList<Station> loaded;
        const auto list = root.find("stations");
        // A missing or null "stations" gives an empty list, not the defaults; another type that is
        // no array ends in the catch below.
        if (list != root.end() && !list->is_null()) {
            if (!list->is_array())
                throw std::runtime_error("\"stations\" is not an array");
            QSet<QString> ids;
            for (const auto& entry : *list) {
                auto station = Station::fromJson(entry);
                if (!station)
                    continue;
                // One id names one station: a later copy would be renamed and removed with it.
                if (ids.contains(station->id())) {
                    writeDiagnostic("[stations] preskočena stanica s ponovljenim id-om: " +
                                    station->id());
                    continue;
                }
                ids.insert(station->id());
                loaded.append(std::move(*station));
            }
        }
        const auto last = root.find("last");
        _stations = std::move(loaded);
        if (last != root.end() && last->is_string())
            _last = QString::fromStdString(last->get<std::string>());
    } catch (const std::exception& error) {
        writeDiagnostic("[stations] stations.json not readable: " +
                        QString::fromUtf8(error.what()));
        // The rename must precede _save(), which writes to the same path and would otherwise
        // replace the unreadable file before it was kept.
        try {
            renameReplacing(_file.path(), backupPath(_file.path()));
        } catch (const std::exception&) {
            // The defaults are written over the file below.
        }
        _stations = defaultStations();
        _last.reset();
        _save();
    }
}

std::optional<Station> StationStore::byId(const std::optional<QString>& id) const {
    if (!id)
        return std::nullopt;
    for (const auto& station : _stations)
        if (station.id() == *id)
            return station;
    return std::nullopt;
}

bool StationStore::containsUrl(const QString& url) const {
    return std::any_of(_stations.begin(), _stations.end(),
                       [&](const Station& station) { return station.url() == url; });
}

Station StationStore::add(const QString& name, const QString& url, bool hls,
                          const std::optional<QString>& logo) {
    // addAll() returns one station for each one given, so first() has an element.
    return addAll({NewStation{name, url, hls, logo}}).first();
}

QList<Station> StationStore::addAll(const QList<NewStation>& stations) {
    if (stations.isEmpty())
        return {};
    // Holds the stored ids and, as the loop goes on, the new ones too: stations of one batch can
    // get the same time part in their ids.
    QSet<QString> taken;
    taken.reserve(_stations.size() + stations.size());
    for (const auto& station : _stations)
        taken.insert(station.id());
    QList<Station> added;
    added.reserve(stations.size());
    for (const auto& station : stations) {
        added.append(Station(_newId(taken), station.name, station.url, station.hls, station.logo));
        taken.insert(added.last().id());
    }
    QList<Station> next = _stations;
    next.append(added);
    _stations = std::move(next);
    _changed();
    return added;
}

void StationStore::rename(const QString& id, const QString& name) {
    QList<Station> next;
    next.reserve(_stations.size());
    for (const auto& station : _stations)
        next.append(station.id() == id ? station.withName(name) : station);
    _stations = std::move(next);
    _changed();
}

void StationStore::edit(const QString& id, const QString& name, const QString& url, bool hls) {
    QList<Station> next;
    next.reserve(_stations.size());
    for (const auto& station : _stations)
        next.append(station.id() == id ? station.withName(name).withLink(url, hls) : station);
    _stations = std::move(next);
    _changed();
}

void StationStore::remove(const QString& id) {
    QList<Station> next;
    for (const auto& station : _stations)
        if (station.id() != id)
            next.append(station);
    _stations = std::move(next);
    _changed();
}

void StationStore::move(int from, int to) {
    if (from < 0 || from >= _stations.size())
        throw std::out_of_range("move: no station at index " + std::to_string(from));
    QList<Station> next = _stations;
    const Station moving = next.takeAt(from);
    // The clamp uses the size after takeAt(), so `to` counts in the new order. With A B C D,
    // move(0, 2) leaves B C D and gives B C A D; move(0, 9) is clamped to 3 and gives B C D A.
    next.insert(std::clamp<qsizetype>(to, 0, next.size()), moving);
    _stations = std::move(next);
    _changed();
}

std::optional<Station> StationStore::neighbour(const std::optional<QString>& id, int step) const {
    const auto n = _stations.size();
    if (n == 0)
        return std::nullopt;
    // Without an id the test fails for each station, so this case and an unknown id both end at
    // the first station, whatever `step` is.
    const auto found =
        std::find_if(_stations.begin(), _stations.end(),
                     [&](const Station& station) { return id && station.id() == *id; });
    if (found == _stations.end())
        return _stations.first();
    const qsizetype index = found - _stations.begin();
    // % keeps the sign of its left side, hence the added n. With 3 stations, index 0 and step -1:
    // -1 % 3 is -1, plus 3 is 2, the last station.
    return _stations.at(((index + step) % n + n) % n);
}

void StationStore::setLast(const QString& id) {
    // An unset _last equals no id, so the first call saves; repeating the same id costs no write.
    if (_last == id)
        return;
    _last = id;
    _save();
}

// Directly connected slots run before the save, so a change they make to the store is in the list
// that _save() then reads.
void StationStore::_changed() {
    emit changed();
    _save();
}

void StationStore::_save() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& station : _stations)
        list.push_back(station.toJson());
    // ordered_json keeps keys in insertion order, so "stations" is written before "last".
    nlohmann::ordered_json root;
    root["stations"] = std::move(list);
    root["last"] = _last ? nlohmann::ordered_json(_last->toStdString()) : nullptr;
    _file.save(root);
}

// The id is the clock's milliseconds in base 36 followed by a random number below 2^30, also in
// base 36. The time is read once; a clash redraws only the random part.
QString StationStore::_newId(const QSet<QString>& taken) const {
    const QString time = QString::number(_clock.localTime().toMSecsSinceEpoch(), 36);
    for (;;) {
        const QString candidate = time + QString::number(_random().bounded(1 << 30), 36);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QRandomGenerator& StationStore::_random() {
    // Shared by every store; securely seeded on first use.
    static QRandomGenerator generator(QRandomGenerator::global()->generate());
    return generator;
}

}  // namespace orvanta
