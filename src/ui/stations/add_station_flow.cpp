/*
 * Takes a link from the dialog to a stored station. A submission is checked in a coroutine and
 * ends either in a refusal, which can be read as a message and allows another try, or in a store
 * call followed by `added`. The checking flag guards the whole path: a refusal clears it, while
 * success leaves it set so that nothing more can be submitted.
 */
#include "ui/stations/add_station_flow.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/detach.h"
#include "stations/station_name.h"
#include "stations/station_store.h"
#include "ui/shared/checked_link.h"
#include "ui/shared/language_change.h"
#include "ui/shared/link_problem_text.h"

namespace orvanta {

AddStationFlow::AddStationFlow(StationStore& store, LinkChecker check,
                               std::optional<Station> editing, QObject* parent)
    : QObject(parent), _store(store), _check(std::move(check)), _editing(std::move(editing)) {
    // The message is put together when it is read, so a new language only needs the properties
    // announced again.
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

bool AddStationFlow::canAddAnyway() const {
    return _refusal && !_refusal->duplicate && _refusal->check.problem == LinkProblem::unreachable;
}

void AddStationFlow::addAnyway(const QString& name) {
    if (_checking || _closed || !canAddAnyway())
        return;
    // Starts from the link of the last check, not from what the dialog's field may hold by now.
    const auto url = normalizeLink(_checkedLink);
    if (!url) {
        _refuse({LinkCheck::failure(LinkProblem::invalid)});
        return;
    }
    const QString text = canonicalLinkText(*url);
    if (_takenByAnother(text)) {
        // Marked as a duplicate, so `message` gives the text for that and `canAddAnyway` turns
        // false.
        _refuse({LinkCheck::success(text, std::nullopt, false), true});
        return;
    }
    _checking = true;  // the dialog closes now
    _keep(text, isHlsAddress(text), std::nullopt, name);
}

void AddStationFlow::submit(const QString& link, const QString& name) {
    if (_checking || _closed)
        return;
    // The link as it was: nothing to check, only the name changes.
    if (const auto url = normalizeLink(link);
        _editing && url && canonicalLinkText(*url) == _editing->url()) {
        _checking = true;
        // The stored link and stream kind are passed on unchanged, with no check to supply new
        // ones.
        _keep(_editing->url(), _editing->hls(), std::nullopt, name);
        return;
    }
    _checking = true;
    _refusal.reset();
    _checkedLink = link;
    emit changed();
    // The coroutine takes its arguments by value, since the caller's references may be gone when
    // it resumes.
    detach(_run(link, name));
}

QCoro::Task<> AddStationFlow::_run(QString link, QString name) {
    QPointer self(this);
    const LinkCheck result = co_await checkOrUnreachable(_check, link);
    // The flow may have been destroyed during the wait, so `self` is tested before any member is
    // read.
    if (!self || _closed)
        co_return;
    // The URL is only read when there is no problem; the order of the two tests matters.
    if (result.problem || _takenByAnother(*result.url)) {
        _refuse({result, !result.problem});
        co_return;
    }
    _keep(*result.url, result.hls, result.name, name);  // checking stays set: the dialog closes
}

bool AddStationFlow::_takenByAnother(const QString& url) const {
    // While editing, the station's own address does not count as taken.
    if (_editing && url == _editing->url())
        return false;
    return _store.containsUrl(url);
}

void AddStationFlow::_keep(const QString& url, bool hls, const std::optional<QString>& stationName,
                           const QString& typedName) {
    QString chosen = typedName.trimmed();
    if (_editing) {
        if (chosen.isEmpty())
            chosen = _editing->name();
        _store.edit(_editing->id(), chosen, url, hls);
        emit added(_editing->id(), chosen);
        return;
    }
    if (chosen.isEmpty())
        chosen = nameOrHost(stationName, url);
    const Station station = _store.add(chosen, url, hls);
    emit added(station.id(), station.name());
}

void AddStationFlow::_refuse(Refusal refusal) {
    _checking = false;
    _refusal = std::move(refusal);
    emit changed();
}

}  // namespace orvanta
