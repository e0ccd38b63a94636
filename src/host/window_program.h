#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace orvanta {

// The composition root of the window: locks the data folder, starts the core as orvanta-cli
// does, hands it to the screens and to the desktop's media controls (MPRIS), and shows RadioApp
// until the window is closed. Then playback stops (also on SIGINT, SIGTERM or the controls' Quit),
// pending saves finish, and the objects go in an order that is safe while a stop or a station
// switch is still under way: the screens and the controls' bus presence first, the core last.
// Returns the exit code.
QCoro::Task<int> runWindow(QString dataDir);

}  // namespace orvanta
