#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "stations/link_check.h"

namespace orvanta {

class StationStore;

// The add dialog's logic: checks the link, refuses a station already in the list, chooses the
// name (typed, else the station's own, else the link's host), stores the station and reports it.
// One check at a time: a submit while checking does nothing. After `close` (the dialog is gone)
// a check still running ends unseen and stores nothing.
class AddStationFlow : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    // The problem with the last submission, in the current language; empty when there is none.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    AddStationFlow(StationStore& store, LinkChecker check, QObject* parent = nullptr);

    bool checking() const { return _checking; }
    QString message() const;

    Q_INVOKABLE void submit(const QString& link, const QString& name);
    Q_INVOKABLE void close() { _closed = true; }

signals:
    void changed();
    // The station is in the store; the dialog closes with it.
    void added(const QString& id, const QString& name);

private:
    // Why a submission was refused: a failed check, or (with a successful one) a station
    // already in the list.
    struct Refusal {
        LinkCheck check;
        bool duplicate = false;
    };

    QCoro::Task<> _run(QString link, QString name);
    void _refuse(Refusal refusal);

    StationStore& _store;
    LinkChecker _check;
    bool _checking = false;
    bool _closed = false;
    std::optional<Refusal> _refusal;
};

}  // namespace orvanta
