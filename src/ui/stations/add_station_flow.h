#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "stations/link_check.h"
#include "stations/station.h"

namespace orvanta {

class StationStore;

// The add dialog's logic: checks the link, refuses a station already in the list, chooses the
// name (typed, else the station's own, else the link's host), stores the station and reports it.
// Editing a station, it checks a changed link the same way and gives the station the new link
// and name, keeping its id, logo and place (an unchanged link is not checked again, an empty name
// keeps the one it has). When the check found no answer (a station may be down for a moment),
// `addAnyway` stores the link as typed; a web page or another format stays refused.
// One check at a time: a submit while checking does nothing. After `close` (the dialog is gone)
// a check still running ends unseen and stores nothing.
class AddStationFlow : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AddStationFlow)
    QML_UNCREATABLE("made by App.newAddStationFlow() or App.newEditStationFlow()")
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    // The problem with the last submission, in the current language; empty when there is none.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // The last check found nothing answering at the link: it can be stored all the same.
    Q_PROPERTY(bool canAddAnyway READ canAddAnyway NOTIFY changed)

public:
    // Adds a station, or edits `editing`.
    AddStationFlow(StationStore& store, LinkChecker check,
                   std::optional<Station> editing = std::nullopt, QObject* parent = nullptr);

    bool checking() const { return _checking; }
    QString message() const;
    bool canAddAnyway() const;

    Q_INVOKABLE void submit(const QString& link, const QString& name);
    // Stores the link of the last check, which found nothing answering, unchecked.
    Q_INVOKABLE void addAnyway(const QString& name);
    Q_INVOKABLE void close() { _closed = true; }

signals:
    void changed();
    // The station is in the store (added, or edited); the dialog closes with it.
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
    // Whether another station of the list has `url`.
    bool _takenByAnother(const QString& url) const;
    // Stores the station at `url`: named as typed, else (a new one) by the station or the host.
    void _keep(const QString& url, bool hls, const std::optional<QString>& stationName,
               const QString& typedName);

    StationStore& _store;
    LinkChecker _check;
    std::optional<Station> _editing;
    bool _checking = false;
    bool _closed = false;
    std::optional<Refusal> _refusal;
    QString _checkedLink;  // as typed
};

}  // namespace orvanta
