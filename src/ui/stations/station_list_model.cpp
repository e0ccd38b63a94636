/*
 * Presents the store's stations as rows of a Qt list model and passes the user's edits back to the
 * store. The model reads its rows from a copy of the list, and edits never touch that copy
 * directly: they go to the store, whose change signal leads to `_follow`. That compares the
 * store's list with the copy and announces a move, an insertion, a removal or an edit of one row,
 * or else a full reset. Which station is playing is kept here, apart from the list.
 */
#include "ui/stations/station_list_model.h"

#include <QUrl>
#include <algorithm>
#include <utility>

#include "stations/station_store.h"

namespace orvanta {

namespace {

// The first index from which the two lists differ; the shorter length when one starts the other.
qsizetype firstDifference(const QList<Station>& a, const QList<Station>& b) {
    return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
}

// Whether `longer` is `shorter` with elements inserted at `at`, as many as it is longer.
bool insertedAt(const QList<Station>& shorter, const QList<Station>& longer, qsizetype at) {
    const qsizetype count = longer.size() - shorter.size();
    // Only the tails are compared, so the caller must pass the first difference as `at`. From [A,
    // B] to [A, X, Y, B], `at` is 1 and two are new, so B is compared with index 3.
    return std::equal(shorter.begin() + at, shorter.end(), longer.begin() + at + count,
                      longer.end());
}

}  // namespace

QString stationSubtitle(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    // Text that strict parsing rejects is shown as it stands.
    return parsed.isValid() ? parsed.host() : url;
}

StationListModel::StationListModel(StationStore& store, QObject* parent)
    : QAbstractListModel(parent), _store(store), _stations(store.stations()) {
    connect(&_store, &StationStore::changed, this, &StationListModel::_follow);
}

int StationListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(_stations.size());
}

QVariant StationListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Station& station = _stations.at(index.row());
    switch (role) {
        case IdRole:
            return station.id();
        case Qt::DisplayRole:
        case NameRole:
            return station.name();
        case UrlRole:
            return station.url();
        case HostRole:
            return stationSubtitle(station.url());
        case HlsRole:
            return station.hls();
        case LogoRole:
            return station.logoOrEmpty();
        case PlayingHereRole:
            // An empty id means nothing is playing, and then no row is marked.
            return !_playingId.isEmpty() && station.id() == _playingId;
        default:
            return {};
    }
}

QHash<int, QByteArray> StationListModel::roleNames() const {
    return {{IdRole, "id"},
            {NameRole, "name"},
            {UrlRole, "url"},
            {HostRole, "host"},
            {HlsRole, "hls"},
            {LogoRole, "logo"},
            {PlayingHereRole, "playingHere"}};
}

void StationListModel::move(int from, int to) {
    if (from < 0 || from >= _stations.size())
        return;
    // `to` is the gap to drop into, counted with the station still in place. Taking it out shifts
    // later gaps up by one: from 1 to gap 3 ends at row 2, and gap 2 leaves it where it is.
    moveToRow(from, to > from ? to - 1 : to);
}

void StationListModel::moveToRow(int from, int to) {
    if (from < 0 || from >= _stations.size())
        return;
    // The check above rules out an empty list, so the upper bound is never below 0, as clamp
    // requires.
    to = std::clamp(to, 0, int(_stations.size()) - 1);
    if (to != from)
        _store.move(from, to);
}

void StationListModel::rename(const QString& id, const QString& text) {
    const QString name = text.trimmed();
    if (!name.isEmpty())
        _store.rename(id, name);
}

void StationListModel::remove(const QString& id) {
    _store.remove(id);
}

QVariant StationListModel::station(const QString& id) const {
    const auto found = _store.byId(id);
    return found ? QVariant::fromValue(*found) : QVariant();
}

QStringList StationListModel::ids() const {
    QStringList ids;
    for (const auto& station : _stations)
        ids << station.id();
    return ids;
}

QStringList StationListModel::names() const {
    QStringList names;
    for (const auto& station : _stations)
        names << station.name();
    return names;
}

int StationListModel::choiceOf(const QString& id) const {
    // indexOf gives -1 for an unknown id, so 0 stands for no station and the first station is 1.
    return int(ids().indexOf(id)) + 1;
}

QString StationListModel::idOfChoice(int choice) const {
    return choice >= 1 && choice <= _stations.size() ? _stations.at(choice - 1).id() : QString();
}

void StationListModel::setPlayingId(const QString& id) {
    if (id == _playingId)
        return;
    // The new id is in place before any row is announced, so a view that reads back at once gets
    // the new answer.
    const QString before = std::exchange(_playingId, id);
    for (qsizetype row = 0; row < _stations.size(); ++row) {
        const QString& stationId = _stations.at(row).id();
        if (stationId == before || stationId == id)
            emit dataChanged(index(int(row)), index(int(row)), {PlayingHereRole});
    }
}

void StationListModel::_follow() {
    const QList<Station> next = _store.stations();
    // The reports below rely on this: with equal lists, the first difference would lie past the
    // end and be read there.
    if (next == _stations)
        return;
    // A report that returns false has left `_stations` untouched, so the next can still compare
    // against the old list.
    if (!_reportMove(next) && !_reportInsert(next) && !_reportRemove(next) && !_reportEdit(next)) {
        beginResetModel();
        _stations = next;
        endResetModel();
    }
    emit listChanged();
}

bool StationListModel::_reportMove(const QList<Station>& next) {
    if (next.size() != _stations.size())
        return false;
    const qsizetype first = firstDifference(_stations, next);
    // The length of the common tail. From [A, B, C, D] to [A, C, D, B], `first` is 1, the tail is
    // 0 and `end` is 4, which is B moved down.
    const qsizetype last =
        std::mismatch(_stations.rbegin(), _stations.rend(), next.rbegin()).first -
        _stations.rbegin();
    const qsizetype end = _stations.size() - last;  // one past the last differing index
    const auto oldAt = [&](qsizetype i) { return _stations.begin() + i; };
    const auto newAt = [&](qsizetype i) { return next.begin() + i; };
    // Down: the station at `first` now sits at end - 1, the ones between moved up by one.
    const bool down =
        next[end - 1] == _stations[first] && std::equal(oldAt(first + 1), oldAt(end), newAt(first));
    // Up: the station at end - 1 now sits at `first`, the ones between moved down by one.
    const bool up = next[first] == _stations[end - 1] &&
                    std::equal(oldAt(first), oldAt(end - 1), newAt(first + 1));
    if (!down && !up)
        return false;
    const int from = int(down ? first : end - 1);
    // Qt counts the destination before the row is taken out, so B moving from row 1 to row 3 is
    // announced with destination 4.
    const int destination = int(down ? end : first);
    beginMoveRows({}, from, from, {}, destination);
    _stations = next;
    endMoveRows();
    return true;
}

bool StationListModel::_reportInsert(const QList<Station>& next) {
    if (next.size() <= _stations.size())
        return false;
    const qsizetype at = firstDifference(_stations, next);
    if (!insertedAt(_stations, next, at))
        return false;
    // Qt takes the last new row inclusively. Several neighbouring additions make one insertion;
    // scattered ones fail the check above and end in a reset.
    beginInsertRows({}, int(at), int(at + next.size() - _stations.size() - 1));
    _stations = next;
    endInsertRows();
    return true;
}

bool StationListModel::_reportRemove(const QList<Station>& next) {
    // Only a single removal is reported as such; losing more at once falls through to the reset.
    if (next.size() + 1 != _stations.size())
        return false;
    const qsizetype at = firstDifference(next, _stations);
    // A removal is an insertion seen backwards, hence the swapped lists.
    if (!insertedAt(next, _stations, at))
        return false;
    beginRemoveRows({}, int(at), int(at));
    _stations = next;
    endRemoveRows();
    return true;
}

bool StationListModel::_reportEdit(const QList<Station>& next) {
    if (next.size() != _stations.size())
        return false;
    const qsizetype at = firstDifference(_stations, next);
    // The id must stay the same and all later rows be equal; another station in this row is no
    // edit.
    if (next[at].id() != _stations[at].id() ||
        !std::equal(_stations.begin() + at + 1, _stations.end(), next.begin() + at + 1))
        return false;
    _stations = next;
    const QModelIndex changed = index(int(at));
    // Without a list of roles, views read every role of the row again.
    emit dataChanged(changed, changed);
    return true;
}

}  // namespace orvanta
