/*
 * Feeds a list view with the handler's log. The constructor copies the tail of the log already
 * kept, and after that each logged entry passes through a waiting queue, which is emptied into the
 * rows as soon as the window is seen. Both lists are held to the limit, so the rows never outgrow
 * it however long the window stays hidden.
 */
#include "ui/details/event_log_model.h"

#include <algorithm>

#include "player/radio_handler.h"
#include "ui/details/event_texts.h"
#include "ui/shared/language_change.h"
#include "ui/shared/window_sight.h"

namespace orvanta {

EventLogModel::EventLogModel(RadioHandler& handler, int limit, const WindowSight& sight,
                             QObject* parent)
    : QAbstractListModel(parent), _limit(std::max(limit, 0)), _sight(sight) {
    const QList<LogEntry>& log = handler.log();
    for (auto entry = log.rbegin(); entry != log.rend() && _entries.size() < _limit; ++entry)
        _entries.append(*entry);
    connect(&handler, &RadioHandler::logged, this, &EventLogModel::_add);
    connect(&_sight, &WindowSight::seenChanged, this, &EventLogModel::_showWaiting);
    onLanguageChange(*this, [this] {
        if (!_entries.isEmpty())
            emit dataChanged(index(0), index(int(_entries.size()) - 1), {lineRole});
    });
}

int EventLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_entries.size());
}

QVariant EventLogModel::data(const QModelIndex& index, int role) const {
    if (role != lineRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const LogEntry& entry = _entries[index.row()];
    return QString(entry.time + QStringLiteral("  ") + shownText(entry.event));
}

QHash<int, QByteArray> EventLogModel::roleNames() const {
    return {{lineRole, "line"}};
}

void EventLogModel::_add(const LogEntry& entry) {
    if (_limit == 0)
        return;
    _waiting.append(entry);
    // More waiting entries than a full list could not be shown, so the oldest goes; this also
    // keeps the subtraction in _showWaiting from going below zero.
    if (_waiting.size() > _limit)
        _waiting.removeFirst();
    if (_sight.seen())
        _showWaiting();
}

void EventLogModel::_showWaiting() {
    if (_waiting.isEmpty() || !_sight.seen())
        return;
    // Makes room first: with a limit of 100, 100 rows and 3 waiting, kept is 97, and rows 97 to 99
    // go before 3 come in at the top.
    const int kept = std::min(int(_entries.size()), _limit - int(_waiting.size()));
    if (kept < _entries.size()) {
        beginRemoveRows({}, kept, int(_entries.size()) - 1);
        _entries.remove(kept, _entries.size() - kept);
        endRemoveRows();
    }
    beginInsertRows({}, 0, int(_waiting.size()) - 1);
    // The queue runs oldest first, so prepending one by one leaves the newest at row 0.
    for (const LogEntry& entry : std::as_const(_waiting))
        _entries.prepend(entry);
    _waiting.clear();
    endInsertRows();
}

}  // namespace orvanta
