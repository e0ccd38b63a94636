#include "ui/add_station_flow.h"

#include <QCoreApplication>
#include <QPointer>

#include "player/detach.h"
#include "stations/station_name.h"
#include "stations/station_store.h"
#include "ui/language_change.h"

namespace orvanta {

AddStationFlow::AddStationFlow(StationStore& store, LinkChecker check, QObject* parent)
    : QObject(parent), _store(store), _check(std::move(check)) {
    onLanguageChange(*this, [this] {
        if (_refusal)
            emit changed();
    });
}

QString AddStationFlow::message() const {
    if (!_refusal)
        return {};
    switch (*_refusal) {
        case Refusal::invalid:
            return QCoreApplication::translate("Player", "This is not a valid link.");
        case Refusal::unreachable:
            return QCoreApplication::translate(
                "Player",
                "The station does not answer. Check the link and the internet connection.");
        case Refusal::webPage:
            return QCoreApplication::translate("Player",
                                               "This is a web page, not a stream link. On the "
                                               "station's site, look for a listening "
                                               "link (often ending in .pls, .m3u or /stream).");
        case Refusal::unsupported:
            return QCoreApplication::translate(
                "Player", "The station sends a format this app does not play (only MP3 and AAC).");
        case Refusal::emptyPlaylist:
            return QCoreApplication::translate("Player", "The playlist contains no station link.");
        case Refusal::duplicate:
            return QCoreApplication::translate("Player", "This station is already in the list.");
    }
    return {};
}

void AddStationFlow::submit(const QString& link, const QString& name) {
    if (_checking || _closed)
        return;
    _checking = true;
    _refusal.reset();
    emit changed();
    detach(_run(link, name));
}

QCoro::Task<> AddStationFlow::_run(QString link, QString name) {
    QPointer self(this);
    LinkCheck result;
    try {
        result = co_await _check(link);
    } catch (const std::exception&) {
        // The check reports network trouble as a result; anything else is trouble all the same.
        result = LinkCheck::failure(LinkProblem::unreachable);
    }
    if (!self || _closed)
        co_return;
    if (result.problem) {
        static_assert(int(Refusal::emptyPlaylist) == int(LinkProblem::emptyPlaylist));
        _refuse(static_cast<Refusal>(*result.problem));
        co_return;
    }
    if (_store.containsUrl(*result.url)) {
        _refuse(Refusal::duplicate);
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
    _refusal = refusal;
    emit changed();
}

}  // namespace orvanta
