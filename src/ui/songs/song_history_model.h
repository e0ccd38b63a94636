#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "player/song_history.h"
#include "player/song_recorder.h"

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
    // `kept`: the song's audio is still in the station's time-shift, so it can be saved.
    enum Role { TitleRole = Qt::UserRole + 1, StationRole, TimeRole, DayRole, KeptRole };

    SongHistoryModel(SongHistory& history, SongRecorder& recorder, Appearance& appearance,
                     Clock& clock, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool empty() const { return _history.entries().isEmpty(); }

    // Puts the song's title on the clipboard.
    Q_INVOKABLE void copyTitle(int row) const;
    // Opens a web search for the song's title in the desktop's browser.
    Q_INVOKABLE void searchTheWeb(int row) const;
    Q_INVOKABLE void clear();
    // Saves the song from its first kept frame, as "Save song" does.
    Q_INVOKABLE void saveSong(int row) const;

signals:
    void emptyChanged();

private:
    const SongEntry& _entry(int row) const;
    QList<SongEntry> _newestFirst() const;
    QString _dayText(const QDate& day) const;
    void _reset();
    // Follows which songs are kept, telling only the rows that changed.
    void _followKept();

    SongHistory& _history;
    SongRecorder& _recorder;
    std::vector<std::optional<SongSource::Song>> _kept;  // by row
    Appearance& _appearance;
    Clock& _clock;
    QDate _today;
    bool _empty = true;  // as last announced
};

}  // namespace orvanta
