/*
 * Presents the song history as list rows without copying it: each read goes to the history itself,
 * mirrored so that the latest entry comes first. A change of history or language resets the whole
 * model, since either can alter the text of every row. The current day is remembered between
 * resets, and the day headings are worked out against it.
 */
#include "ui/song_history_model.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

#include "platform/clock.h"
#include "ui/appearance.h"

namespace orvanta {

SongHistoryModel::SongHistoryModel(SongHistory& history, Appearance& appearance, Clock& clock,
                                   QObject* parent)
    : QAbstractListModel(parent), _history(history), _appearance(appearance), _clock(clock) {
    _today = _clock.localTime().date();
    _empty = empty();
    connect(&_history, &SongHistory::changed, this, &SongHistoryModel::_reset);
    connect(&_appearance, &Appearance::languageChanged, this, &SongHistoryModel::_reset);
}

int SongHistoryModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a song, and songs have no children.
    return parent.isValid() ? 0 : int(_history.entries().size());
}

const SongEntry& SongHistoryModel::_entry(int row) const {
    const auto& entries = _history.entries();
    // The history keeps its oldest entry first. With 5 entries, row 0 reads index 4 and row 4
    // reads index 0; the row must be in range.
    return entries[entries.size() - 1 - row];
}

QVariant SongHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SongEntry& song = _entry(index.row());
    // Day and time both come from the local value, so a song played just after local midnight is
    // headed by the new day.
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
        default:
            return {};
    }
}

QHash<int, QByteArray> SongHistoryModel::roleNames() const {
    return {{TitleRole, "title"}, {StationRole, "station"}, {TimeRole, "time"}, {DayRole, "day"}};
}

QString SongHistoryModel::_dayText(const QDate& day) const {
    if (day == _today)
        return QCoreApplication::translate("SongHistory", "Today");
    if (day == _today.addDays(-1))
        return QCoreApplication::translate("SongHistory", "Yesterday");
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
    // Strict mode keeps the percent codes as written: "A+B" goes out as "q=A%2BB".
    search.setQuery("q=" + QUrl::toPercentEncoding(_entry(row).title()), QUrl::StrictMode);
    QDesktopServices::openUrl(search);
}

void SongHistoryModel::clear() {
    _history.clear();
}

void SongHistoryModel::_reset() {
    beginResetModel();
    // Renewed inside the reset, so views that read the rows again get headings for the new day.
    _today = _clock.localTime().date();
    endResetModel();
    // Most resets leave emptiness as it was; the signal is sent only when it differs from what was
    // last announced.
    if (_empty != empty()) {
        _empty = empty();
        emit emptyChanged();
    }
}

}  // namespace orvanta
