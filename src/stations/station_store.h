#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/json_file.h"
#include "stations/station.h"

namespace orvanta {

// A station to be added, before the store has given it an id.
struct NewStation {
    QString name;
    QString url;
    bool hls = false;
    std::optional<QString> logo;
};

// The single owner of the user's ordered station list and of `last`, the id of the last played
// station. Every change replaces the list in memory at once, emits `changed`, and queues a write
// of the whole stations.json; `setLast` saves without emitting. The file is
// {"stations": [...], "last": ID or null}, pretty-printed with two spaces.
class StationStore : public QObject {
    Q_OBJECT

public:
    // Opens DIR/stations.json: loads it, or starts from the defaults and writes them.
    static QCoro::Task<std::unique_ptr<StationStore>> open(const QString& dataDir, Clock& clock);

    StationStore(QString filePath, Clock& clock, QObject* parent = nullptr);

    // Reads the file into the list and `last`; called once, by open(). No file: the defaults,
    // written at once. An unreadable file is moved aside to the first free NAME.broken,
    // NAME.broken.1, ... and replaced by the defaults. Invalid entries are dropped silently; a
    // later entry with an id already taken is dropped with a line.
    QCoro::Task<> load();

    // A snapshot; later changes do not alter it.
    QList<Station> stations() const { return _stations; }
    std::optional<QString> last() const { return _last; }
    std::optional<Station> byId(const std::optional<QString>& id) const;
    // Plain string equality; callers pass the canonical text of a checked link.
    bool containsUrl(const QString& url) const;

    // Appends a station with a fresh id. Does not check for a duplicate URL.
    Station add(const QString& name, const QString& url, bool hls = false,
                const std::optional<QString>& logo = std::nullopt);
    // Appends the stations in their order, each with a fresh id, as one change: one `changed`
    // and one write, however many there are (an imported playlist). Nothing happens for none.
    QList<Station> addAll(const QList<NewStation>& stations);
    // These notify and save even when the id is not in the list.
    void rename(const QString& id, const QString& name);
    // Gives the station another name and address; it keeps its id, logo and place.
    void edit(const QString& id, const QString& name, const QString& url, bool hls);
    void remove(const QString& id);
    // Moves the station at `from` (a valid index) so that it has index `to` in the new order;
    // `to` is clamped to the list, so a large one appends. Throws std::out_of_range for a bad
    // `from`.
    void move(int from, int to);
    // The station `step` places after the one with `id`, wrapping around; the first station
    // when `id` is none or not in the list; none on an empty list.
    std::optional<Station> neighbour(const std::optional<QString>& id, int step) const;
    void setLast(const QString& id);

    const QString& filePath() const { return _file.path(); }
    // Completes when every queued write has finished; true when the file holds the latest state.
    QCoro::Task<bool> saved() const { return _file.saved(); }

signals:
    void changed();

private:
    void _changed();
    void _save();
    // An id that is not in `taken`.
    QString _newId(const QSet<QString>& taken) const;
    static QRandomGenerator& _random();

    Clock& _clock;
    JsonFile _file;
    QList<Station> _stations;
    std::optional<QString> _last;
};

}  // namespace orvanta
