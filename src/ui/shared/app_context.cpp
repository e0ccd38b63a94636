/*
 * Builds the view models over the core's parts and hands them to QML, together with objects made
 * on request for single screens. Those objects follow one of two ownership rules: dialogs and
 * searches belong to the JavaScript engine, while models made for an `owner` stay with C++.
 * `provide` has to come before QML first asks for the singleton, because `create` only looks up
 * what was provided.
 */
#include "ui/shared/app_context.h"

#include "platform/detach.h"

#include <QJSEngine>
#include <QPointer>

namespace orvanta {

namespace {

// A QPointer turns null when the context is destroyed, so a late `create` stops at the fatal
// message instead of returning a dangling pointer.
QPointer<AppContext>& provided() {
    static QPointer<AppContext> context;
    return context;
}

}  // namespace

// The members are built from `_parts` because `parts` has already been moved from. They are built
// in the order the header declares them: `_parts` and `_sight` must stay ahead of the members that
// take references to them.
AppContext::AppContext(Parts parts, QObject* parent)
    : QObject(parent),
      _parts(std::move(parts)),
      _stations(_parts.store),
      _controls(_parts.handler, _parts.store),
      _player(_parts.handler, _parts.store, _parts.settings, _parts.clock, _sight),
      _stationFiles(_parts.store) {
    connect(&_sight, &WindowSight::seenChanged, this, &AppContext::windowSeenChanged);
    connect(&_parts.handler, &RadioHandler::stationChanged, this, &AppContext::_followPlaying);
    connect(&_parts.handler, &RadioHandler::playingChanged, this, &AppContext::_followPlaying);
    // Picks up a station that was already playing before the signals were connected.
    _followPlaying();
}

AppContext::~AppContext() = default;

void AppContext::_followPlaying() {
    // The handler may still have a station while stopped; the list then gets an empty id, so no
    // row counts as playing.
    const auto& station = _parts.handler.station();
    _stations.setPlayingId(_parts.handler.playing() && station ? station->id() : QString());
}

AddStationFlow* AppContext::newAddStationFlow() {
    auto* flow = new AddStationFlow(_parts.store, _parts.checkLink);
    QJSEngine::setObjectOwnership(flow, QJSEngine::JavaScriptOwnership);
    return flow;
}

AddStationFlow* AppContext::newEditStationFlow(const QString& id) {
    const auto station = _parts.store.byId(id);
    if (!station)
        return nullptr;
    auto* flow = new AddStationFlow(_parts.store, _parts.checkLink, *station);
    QJSEngine::setObjectOwnership(flow, QJSEngine::JavaScriptOwnership);
    return flow;
}

CatalogSearch* AppContext::newCatalogSearch() {
    // The callback captures `this`, so the context must outlive every search it hands out.
    auto* search = new CatalogSearch(
        _parts.store, _parts.openCatalog(), _parts.checkLink, _parts.clock,
        [this](Station station) { detach(_parts.handler.playStation(std::move(station))); });
    QJSEngine::setObjectOwnership(search, QJSEngine::JavaScriptOwnership);
    return search;
}

EventLogModel* AppContext::newEventLog(int count, QObject* owner) {
    // C++ ownership keeps the JavaScript garbage collector from deleting an object whose lifetime
    // is tied to `owner`.
    auto* log = new EventLogModel(_parts.handler, count, _sight, owner);
    QJSEngine::setObjectOwnership(log, QJSEngine::CppOwnership);
    return log;
}

AlarmRingView* AppContext::newAlarmRingView(QObject* owner) {
    auto* view = new AlarmRingView(_parts.handler, _parts.clock, _sight, owner);
    QJSEngine::setObjectOwnership(view, QJSEngine::CppOwnership);
    return view;
}

SongHistoryModel* AppContext::newSongHistory(QObject* owner) {
    auto* model = new SongHistoryModel(_parts.history, _parts.recorder, _parts.appearance,
                                       _parts.clock, owner);
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

void AppContext::provide(AppContext* context) {
    provided() = context;
}

AppContext* AppContext::create(QQmlEngine*, QJSEngine*) {
    AppContext* context = provided();
    if (!context)
        qFatal("no AppContext was provided before QML asked for App");
    // Otherwise the QML engine would take ownership of the singleton and delete an object that C++
    // owns.
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

}  // namespace orvanta
