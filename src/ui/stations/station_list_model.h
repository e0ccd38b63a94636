#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include "stations/station.h"

namespace orvanta {

class StationStore;

// The store's stations as a list for the screens. Each change of the store is compared with the
// list shown so far and reported as the smallest change it is: one station moved, stations added
// in one place (an import: one insertion), one removed, or one station's fields changed; anything
// else resets the model. A drag therefore moves one row instead of rebuilding the list.
class StationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(StationListModel)
    QML_UNCREATABLE("the station list is the App's")
    // The stations' ids and names in list order, for a control that offers them as choices.
    Q_PROPERTY(QStringList ids READ ids NOTIFY listChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY listChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        UrlRole,
        HostRole,
        HlsRole,
        LogoRole,
        PlayingHereRole,  // the station is the one playing
    };

    explicit StationListModel(StationStore& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Drops the station at row `from` into the gap `to`, counted in the list as it is now
    // (0 before the first row, rowCount() after the last), as a list control reports a drop.
    // A drop next to the station itself, or an invalid `from`, changes nothing.
    Q_INVOKABLE void move(int from, int to);
    // Moves the station at row `from` so that it ends at row `to` (clamped to the list), as a
    // drag that makes room shows it or a step with the keyboard.
    Q_INVOKABLE void moveToRow(int from, int to);
    // Stores `text` without blanks at its ends as the station's name; a blank text changes
    // nothing.
    Q_INVOKABLE void rename(const QString& id, const QString& text);
    Q_INVOKABLE void remove(const QString& id);
    // The station with `id` (its fields as properties); undefined when the list has none.
    Q_INVOKABLE QVariant station(const QString& id) const;

    QStringList ids() const;
    QStringList names() const;

    // A choice of station that offers "none" first, as `names` after that entry: the choice's
    // index of the station `id` (0 for none or an unknown id), and the station of a choice.
    Q_INVOKABLE int choiceOf(const QString& id) const;
    Q_INVOKABLE QString idOfChoice(int choice) const;

    // The station now playing, whose row says `playingHere`; empty for none.
    void setPlayingId(const QString& id);

signals:
    // After every change of the list, whatever its kind.
    void listChanged();

private:
    void _follow();
    bool _reportMove(const QList<Station>& next);
    bool _reportInsert(const QList<Station>& next);
    bool _reportRemove(const QList<Station>& next);
    bool _reportEdit(const QList<Station>& next);

    StationStore& _store;
    QList<Station> _stations;
    QString _playingId;
};

// What a station's row shows under its name: the URL's host, empty when the URL has none, or
// the whole text when it is no valid URL.
QString stationSubtitle(const QString& url);

}  // namespace orvanta
