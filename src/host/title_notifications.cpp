/*
 * Turns the history's added signal into Notify calls on the bus without blocking for an answer.
 * _announce drops, parks or passes on a song, _send makes the call, and the handler of its answer
 * sends the parked song. A separate GetCapabilities call decides whether the body is escaped.
 */
#include "host/title_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "platform/diagnostics.h"
#include "player/song_history.h"
#include "settings/app_settings.h"

namespace orvanta {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    return message;
}

}  // namespace

TitleNotifications::TitleNotifications(SongHistory& history, AppSettings& settings,
                                       WindowActive windowActive, QDBusConnection bus)
    : _settings(settings), _windowActive(std::move(windowActive)), _bus(std::move(bus)) {
    connect(&history, &SongHistory::added, this, &TitleNotifications::_announce);
    if (_settings.notifyTitles())
        _askCapabilities();
    // With the setting off at construction, the server is first asked here, when it is switched
    // on.
    connect(&_settings, &AppSettings::notifyTitlesChanged, this, [this] {
        if (_settings.notifyTitles())
            _askCapabilities();
    });
}

void TitleNotifications::_askCapabilities() {
    // As a child of this object the watcher dies with it, so a late answer never reaches a
    // destroyed object.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call("GetCapabilities")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QStringList> reply = *w;
        // An error answer leaves the flag as it was, at first false.
        if (reply.isValid())
            _bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        w->deleteLater();
    });
}

void TitleNotifications::_announce(const SongEntry& song) {
    if (!_settings.notifyTitles() || _windowActive())
        return;
    if (_sending) {
        // If B and then C arrive while A is in flight, emplace overwrites B and only C follows.
        _waiting.emplace(song.title(), song.station());
        return;
    }
    _send(song.title(), song.station());
}

void TitleNotifications::_send(const QString& title, const QString& station) {
    // For a markup server "Rock & Pop" becomes "Rock &amp; Pop"; a plain one would show the entity
    // literally.
    const QString body = _bodyMarkup ? station.toHtmlEscaped() : station;
    // The -1 leaves the display time to the server.
    const QDBusMessage notify = call(
        "Notify", {QStringLiteral("Orvanta"), _shownId, QStringLiteral("works.orvanta.Orvanta"),
                   title, body, QStringList(), QVariantMap(), -1});
    _sending = true;
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isValid()) {
            _shownId = reply.value();
        } else if (!_unavailableSaid) {
            _unavailableSaid = true;
            writeDiagnostic("[window] no desktop notifications: " + reply.error().message());
        }
        w->deleteLater();
        // Cleared before the parked song goes out, because _send sets it again.
        _sending = false;
        if (auto next = std::exchange(_waiting, std::nullopt))
            _send(next->first, next->second);
    });
}

}  // namespace orvanta
