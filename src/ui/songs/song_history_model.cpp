/*
 * Shows the song history newest first and marks the songs whose audio can still be saved. Titles,
 * stations and times are read live from the history, while the kept songs are held in a list of
 * their own, matched to the rows by position. A change of history or language resets everything; a
 * change in what the recorder keeps touches only the rows concerned.
 */
#include "ui/songs/song_history_model.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>
#include <algorithm>

#include "platform/clock.h"
#include "ui/shared/appearance.h"

namespace orvanta {

SongHistoryModel::SongHistoryModel(SongHistory& history, SongRecorder& recorder,
                                   Appearance& appearance, Clock& clock, QObject* parent)
    : QAbstractListModel(parent),
      _history(history),
      _recorder(recorder),
      _appearance(appearance),
      _clock(clock) {
    _today = _clock.localTime().date();
    _empty = empty();
    // Asked for in row order, because `_kept` is indexed by row from here on.
    _kept = _recorder.keptFor(_newestFirst());
    connect(&_history, &SongHistory::changed, this, &SongHistoryModel::_reset);
    connect(&_appearance, &Appearance::languageChanged, this, &SongHistoryModel::_reset);
    connect(&_recorder, &SongRecorder::keptSongsChanged, this, &SongHistoryModel::_followKept);
}

QList<SongEntry> SongHistoryModel::_newestFirst() const {
    QList<SongEntry> entries = _history.entries();
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void SongHistoryModel::_followKept() {
    // The fresh answer is compared with the old one row by row, up to the shorter of the two, so a
    // difference in length cannot read past either end.
    auto kept = _recorder.keptFor(_newestFirst());
    for (std::size_t row = 0; row < kept.size() && row < _kept.size(); ++row) {
        if (kept[row].has_value() != _kept[row].has_value()) {
            // Stored before the signal, because a view may call `data` from within it and must
            // find the new state.
            _kept[row] = kept[row];
            const QModelIndex at = index(int(row));
            emit dataChanged(at, at, {KeptRole});
        }
    }
    // Rows that stay kept may still carry a different song value. They are taken over silently,
    // since `KeptRole` only tells whether there is one.
    _kept = std::move(kept);
}

void SongHistoryModel::saveSong(int row) const {
    // Checked against `_kept` rather than the row count, as that is the list being indexed. A song
    // no longer kept is ignored.
    if (row >= 0 && std::size_t(row) < _kept.size() && _kept[std::size_t(row)])
        _recorder.saveKeptSong(*_kept[std::size_t(row)]);
}

int SongHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_history.entries().size());
}

const SongEntry& SongHistoryModel::_entry(int row) const {
    const auto& entries = _history.entries();
    // Mirrors the row: of 3 entries, row 0 is index 2. The row must be below the entry count.
    return entries[entries.size() - 1 - row];
}

QVariant SongHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SongEntry& song = _entry(index.row());
    const QDateTime local = song.time().toLocalTime();
    switch (role) {
        case TitleRole:
            return song.title();
        case StationRole:
            return song.station();
        case TimeRole:
            return local.toString(QStringLiteral("HH:mm"));
        case DayRole:
            return _dayText(local.date());
        case KeptRole:
            // The row count follows the history at once, but `_kept` only at the next reset, so a
            // row beyond its end counts as not kept.
            return std::size_t(index.row()) < _kept.size() && _kept[std::size_t(index.row())];
        default:
            return {};
    }
}

QHash<int, QByteArray> SongHistoryModel::roleNames() const {
    return {{TitleRole, "title"},
            {StationRole, "station"},
            {TimeRole, "time"},
            {DayRole, "day"},
            {KeptRole, "kept"}};
}

QString SongHistoryModel::_dayText(const QDate& day) const {
    if (day == _today)
        return QCoreApplication::translate("SongHistory", "Today");
    if (day == _today.addDays(-1))
        return QCoreApplication::translate("SongHistory", "Yesterday");
    // Any language other than "bs" gets the British date format.
    const QLocale locale(_appearance.language() == QLatin1String("bs") ? QStringLiteral("bs_BA")
                                                                       : QStringLiteral("en_GB"));
    return locale.toString(day, QLocale::LongFormat);
}

void SongHistoryModel::copyTitle(int row) const {
    if (row >= 0 && row < rowCount())
        QGuiApplication::clipboard()->setText(_entry(row).title());
}

void SongHistoryModel::searchTheWeb(int row) const {
    if (row < 0 || row >= rowCount())
        return;
    // Encoded whole: a "+" or "&" in a title is part of what is searched for.
    QUrl search(QStringLiteral("https://duckduckgo.com/"));
    search.setQuery("q=" + QUrl::toPercentEncoding(_entry(row).title()), QUrl::StrictMode);
    QDesktopServices::openUrl(search);
}

void SongHistoryModel::clear() {
    // The rows are not touched here; they follow when the history signals its change.
    _history.clear();
}

void SongHistoryModel::_reset() {
    beginResetModel();
    _today = _clock.localTime().date();
    // Must be renewed together with the rows: after a new song, each older one sits one row lower,
    // and the former list would mark the wrong songs.
    _kept = _recorder.keptFor(_newestFirst());
    endResetModel();
    if (_empty != empty()) {
        _empty = empty();
        emit emptyChanged();
    }
}

}  // namespace orvanta
