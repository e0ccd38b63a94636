#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "catalog/radio_browser.h"

namespace orvanta {

// The composition root of the window: locks the data folder, starts the core as orvanta-cli
// does, hands it to the screens, and shows RadioApp until the window is closed. Then playback
// stops (also on SIGINT or SIGTERM), pending saves finish, and the objects go in an order that is
// safe while a stop or a station switch is still under way: the screens first, the core last.
// The catalog page searches `catalogServers`. Returns the exit code.
QCoro::Task<int> runWindow(QString dataDir, CatalogServers catalogServers);

}  // namespace orvanta
