#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

#include "catalog/catalog_station.h"

namespace orvanta {

// What a catalog tile offers at its end: progress while its link is checked, a check mark when
// the station was added on this page (`added`) or the list holds its URL (`inList`), else an
// add button (`none`).
enum class TileState { none, adding, added, inList };

// The role's text for the state: "none", "adding", "added" or "inList".
QString tileStateName(TileState state);

// The tile's second line: the country, "MP3 128 kbps" (or "HLS") and the first three tags,
// joined with " · ", leaving out the parts that are empty.
QString catalogSubtitle(const CatalogStation& station);

// The catalog hits shown, in order, one tile per URL. The tiles' states come from `stateOf`,
// asked again on refreshStates().
class CatalogResults : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(CatalogResults)
    QML_UNCREATABLE("the results are a CatalogSearch's")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, SubtitleRole, FaviconRole, StateRole };
    using StateOf = std::function<TileState(const CatalogStation&)>;

    explicit CatalogResults(StateOf stateOf, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_stations.size()); }
    const QList<CatalogStation>& stations() const { return _stations; }

    void clear();
    // Appends the stations whose URL no tile shows yet, keeping their order.
    void append(const QList<CatalogStation>& page);
    void refreshStates();

signals:
    void countChanged();

private:
    StateOf _stateOf;
    QList<CatalogStation> _stations;
    QSet<QString> _urls;
};

}  // namespace orvanta
