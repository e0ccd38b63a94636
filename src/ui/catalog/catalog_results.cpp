/*
 * Turns catalog hits into rows for a tile view. append() drops hits whose URL is already in _urls
 * and adds the rest to _stations; the two change together. Subtitle and state are worked out when
 * data() is asked, so a changed state reaches the view through refreshStates().
 */
#include "ui/catalog/catalog_results.h"

#include <QCoreApplication>
#include <QLocale>

namespace orvanta {

QString tileStateName(TileState state) {
    switch (state) {
        case TileState::none:
            return QStringLiteral("none");
        case TileState::adding:
            return QStringLiteral("adding");
        case TileState::added:
            return QStringLiteral("added");
        case TileState::inList:
            return QStringLiteral("inList");
    }
    return {};
}

// Country "Serbia", codec "mp3", bit rate 128 and the tags folk, pop, rock and news give "Serbia ·
// MP3 128 kbps · folk, pop, rock". HLS replaces codec and bit rate, and a bit rate of 0 leaves the
// codec alone.
QString catalogSubtitle(const CatalogStation& station) {
    QStringList parts;
    if (!station.country().isEmpty())
        parts << station.country();
    if (station.hls()) {
        parts << QCoreApplication::translate("Player", "HLS");
    } else if (!station.codec().isEmpty()) {
        const QString codec = station.codec().toUpper();
        parts << (station.bitrate() > 0 ? QCoreApplication::translate("Player", "%1 %2 kbps")
                                              .arg(codec, QLocale().toString(station.bitrate()))
                                        : codec);
    }
    if (!station.tags().isEmpty())
        parts << station.tags().mid(0, 3).join(QStringLiteral(", "));
    return parts.join(QStringLiteral(" · "));
}

CatalogResults::CatalogResults(StateOf stateOf, QObject* parent)
    : QAbstractListModel(parent), _stateOf(std::move(stateOf)) {}

int CatalogResults::rowCount(const QModelIndex& parent) const {
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : count();
}

QVariant CatalogResults::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatalogStation& station = _stations[index.row()];
    switch (role) {
        case NameRole:
            return station.name();
        case SubtitleRole:
            return catalogSubtitle(station);
        case FaviconRole:
            return station.faviconText();
        case StateRole:
            return tileStateName(_stateOf(station));
        default:
            return {};
    }
}

QHash<int, QByteArray> CatalogResults::roleNames() const {
    return {{NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {FaviconRole, "favicon"},
            {StateRole, "state"}};
}

void CatalogResults::clear() {
    if (_stations.isEmpty())
        return;
    beginResetModel();
    _stations.clear();
    _urls.clear();
    endResetModel();
    emit countChanged();
}

void CatalogResults::append(const QList<CatalogStation>& page) {
    QList<CatalogStation> fresh;
    for (const CatalogStation& station : page) {
        if (_urls.contains(station.url()))
            continue;
        // Recorded inside the loop, so a URL repeated within the same page is caught too.
        _urls.insert(station.url());
        fresh.append(station);
    }
    if (fresh.isEmpty())
        return;
    // The last row is inclusive: with 20 tiles and 3 fresh ones the rows are 20 to 22. count()
    // must be read before the append.
    beginInsertRows({}, count(), count() + int(fresh.size()) - 1);
    _stations.append(fresh);
    endInsertRows();
    emit countChanged();
}

void CatalogResults::refreshStates() {
    // An empty list has no valid first and last index to report.
    if (!_stations.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {StateRole});
}

}  // namespace orvanta
