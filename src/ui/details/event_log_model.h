#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "engine/log_event.h"

namespace orvanta {

class RadioHandler;
class WindowSight;

// The newest `limit` entries of the handler's event log, newest first, each shown as its time,
// two spaces and its text in the current language. A new entry is one inserted row (and the
// oldest shown one removed), so a list over it makes one delegate per line, not the whole list
// again; a change of language re-renders every row. While the window is unseen new entries wait
// and the model does not change; seen again, they come in as one insertion.
class EventLogModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(EventLogModel)
    QML_UNCREATABLE("made by App.newEventLog()")

public:
    enum Role { lineRole = Qt::UserRole + 1 };

    EventLogModel(RadioHandler& handler, int limit, const WindowSight& sight,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void _add(const LogEntry& entry);
    void _showWaiting();

    const int _limit;
    const WindowSight& _sight;
    QList<LogEntry> _entries;  // newest first
    QList<LogEntry> _waiting;  // oldest first, at most `_limit`
};

}  // namespace orvanta
