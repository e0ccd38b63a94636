/*
 * Runs one attempt to add a station. submit() marks the flow as checking and starts _run(), which
 * awaits the link check and then either records a refusal through _refuse() or adds to the store
 * and emits added().
 */
#include "ui/add_station_flow.h"

#include <QCoreApplication>
#include <QPointer>

#include "player/detach.h"
#include "stations/station_name.h"
#include "stations/station_store.h"
#include "ui/language_change.h"
#include "ui/link_problem_text.h"

namespace orvanta {

AddStationFlow::AddStationFlow(StationStore& store, LinkChecker check, QObject* parent)
    : QObject(parent), _store(store), _check(std::move(check)) {
    // message() translates on each read, so a new language needs just the signal, and only while
    // there is a refusal to show.
    onLanguageChange(*this, [this] {
        if (_refusal)
            emit changed();
    });
}

QString AddStationFlow::message() const {
    if (!_refusal)
        return {};
    if (_refusal->duplicate)
        return QCoreApplication::translate("Player", "This station is already in the list.");
    return linkProblemText(_refusal->check);
}

void AddStationFlow::submit(const QString& link, const QString& name) {
    if (_checking || _closed)
        return;
    _checking = true;
    _refusal.reset();
    emit changed();
    detach(_run(link, name));
}

// Takes the strings by value: references could dangle once the coroutine is suspended.
QCoro::Task<> AddStationFlow::_run(QString link, QString name) {
    QPointer self(this);
    LinkCheck result;
    try {
        result = co_await _check(link);
    } catch (const std::exception&) {
        // The check reports network trouble as a result; anything else is trouble all the same.
        result = LinkCheck::unreachable({});
    }
    // The flow may be destroyed during the check, so `self` is tested before any member is
    // touched.
    if (!self || _closed)
        co_return;
    if (result.problem || _store.containsUrl(*result.url)) {
        // Without a problem, only the duplicate test can have led here.
        _refuse({result, !result.problem});
        co_return;
    }
    QString chosen = name.trimmed();
    if (chosen.isEmpty())
        chosen = nameOrHost(result.name, *result.url);
    const Station station = _store.add(chosen, *result.url, result.hls);
    emit added(station.id(), station.name());  // checking stays set: the dialog closes now
}

void AddStationFlow::_refuse(Refusal refusal) {
    _checking = false;
    _refusal = std::move(refusal);
    emit changed();
}

}  // namespace orvanta
