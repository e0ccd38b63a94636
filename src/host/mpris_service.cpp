#include "host/mpris_service.h"

#include <QCoreApplication>

#include "host/mpris_player_adaptor.h"
#include "host/mpris_root_adaptor.h"

namespace orvanta {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString ownName = QStringLiteral("org.mpris.MediaPlayer2.orvanta");

}  // namespace

MprisService::MprisService(MediaControls& controls, AppSettings& settings, WindowActions window,
                           QDBusConnection bus)
    : _bus(std::move(bus)) {
    new MprisRootAdaptor(std::move(window), this);
    new MprisPlayerAdaptor(controls, settings, _bus, objectPath, this);
    // The object is in place before the name makes it visible.
    if (!_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return;
    if (_bus.registerService(ownName))
        _busName = ownName;
    else if (const QString instance =
                 ownName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
             _bus.registerService(instance))
        _busName = instance;
}

MprisService::~MprisService() {
    if (!_busName.isEmpty())
        _bus.unregisterService(_busName);
    _bus.unregisterObject(objectPath);
}

}  // namespace orvanta
