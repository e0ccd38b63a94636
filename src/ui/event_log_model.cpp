/*
 * Shows the tail of the handler's log as list rows, newest at row 0. The constructor copies what
 * is already logged, walking the log from its end, and _add then puts each new entry on top at
 * once. The rows are copies, so they do not depend on how long the handler keeps its own.
 */
#include "ui/event_log_model.h"

#include <algorithm>

#include "player/radio_handler.h"
#include "ui/event_texts.h"
#include "ui/language_change.h"

namespace orvanta {

EventLogModel::EventLogModel(RadioHandler& handler, int limit, QObject* parent)
    : QAbstractListModel(parent), _limit(std::max(limit, 0)) {
    const QList<LogEntry>& log = handler.log();
    for (auto entry = log.rbegin(); entry != log.rend() && _entries.size() < _limit; ++entry)
        _entries.append(*entry);
    connect(&handler, &RadioHandler::logged, this, &EventLogModel::_add);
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
    // Without this a limit of 0 would match the size test below and ask to remove row -1.
    if (_limit == 0)
        return;
    // The last row goes before the new one comes, so the count never passes the limit: at 100
    // rows, row 99 is removed, then row 0 inserted.
    if (_entries.size() == _limit) {
        beginRemoveRows({}, _limit - 1, _limit - 1);
        _entries.removeLast();
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    _entries.prepend(entry);
    endInsertRows();
}

}  // namespace orvanta
