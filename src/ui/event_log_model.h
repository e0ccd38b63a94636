#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "engine/log_event.h"

namespace orvanta {

class RadioHandler;

// The newest `limit` entries of the handler's event log, newest first, each shown as its time,
// two spaces and its text in the current language. A new entry is one inserted row (and the
// oldest shown one removed), so a list over it makes one delegate per line, not the whole list
// again; a change of language re-renders every row.
class EventLogModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(EventLogModel)
    QML_UNCREATABLE("made by App.newEventLog()")

public:
    enum Role { lineRole = Qt::UserRole + 1 };

    EventLogModel(RadioHandler& handler, int limit, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void _add(const LogEntry& entry);

    const int _limit;
    QList<LogEntry> _entries;  // newest first
};

}  // namespace orvanta
