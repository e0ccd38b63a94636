#include "host/mpris_service.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "host/mpris_player_adaptor.h"
#include "host/mpris_root_adaptor.h"

namespace orvanta {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString ownName = QStringLiteral("org.mpris.MediaPlayer2.orvanta");

QDBusMessage busCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    return message;
}

}  // namespace

MprisService::MprisService(MediaControls& controls, AppSettings& settings, WindowActions window,
                           QDBusConnection bus)
    : _bus(std::move(bus)) {
    new MprisRootAdaptor(std::move(window), this);
    new MprisPlayerAdaptor(controls, settings, _bus, objectPath, this);
    // The object is in place before the name makes it visible.
    if (!_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return;
    _requestName(ownName, [this] {
        _requestName(
            ownName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()), [] {});
    });
}

MprisService::~MprisService() {
    // A name still asked for is given back too: the bus answers the request first. Waited for,
    // so that the name is free once this is gone.
    for (const QString& name : {_busName, _requested}) {
        if (!name.isEmpty())
            _bus.call(busCall(QStringLiteral("ReleaseName"), {name}));
    }
    _bus.unregisterObject(objectPath);
}

void MprisService::_requestName(const QString& name, std::function<void()> refused) {
    // Not queued: a name another process holds is refused at once.
    constexpr uint doNotQueue = 4;
    constexpr uint primaryOwner = 1;
    _requested = name;
    auto* watcher = new QDBusPendingCallWatcher(
        _bus.asyncCall(busCall(QStringLiteral("RequestName"), {name, doNotQueue})), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, name, refused = std::move(refused)](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                _requested.clear();
                const QDBusPendingReply<uint> reply = *answer;
                if (reply.isValid() && reply.value() == primaryOwner)
                    _busName = name;
                else
                    refused();
            });
}

}  // namespace orvanta
