#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "player/song_history.h"

namespace orvanta {

class Appearance;
class Clock;

// The song history for its screen, newest first. Each song has its title, station, time of day
// ("HH:mm") and the day it played on as the screen heads a group of them: "Today", "Yesterday",
// else the date in the language's long format, as of the moment the list was made or last
// changed. It follows the history and the language.
class SongHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(SongHistoryModel)
    QML_UNCREATABLE("made by App.newSongHistory()")
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, StationRole, TimeRole, DayRole };

    SongHistoryModel(SongHistory& history, Appearance& appearance, Clock& clock,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool empty() const { return _history.entries().isEmpty(); }

    // Puts the song's title on the clipboard.
    Q_INVOKABLE void copyTitle(int row) const;
    // Opens a web search for the song's title in the desktop's browser.
    Q_INVOKABLE void searchTheWeb(int row) const;
    Q_INVOKABLE void clear();

signals:
    void emptyChanged();

private:
    const SongEntry& _entry(int row) const;
    QString _dayText(const QDate& day) const;
    void _reset();

    SongHistory& _history;
    Appearance& _appearance;
    Clock& _clock;
    QDate _today;
    bool _empty = true;  // as last announced
};

}  // namespace orvanta
