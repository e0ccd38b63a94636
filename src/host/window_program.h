#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "catalog/radio_browser.h"
#include "player/mpv_audio_player.h"

class QQuickWindow;

namespace orvanta {

// What is done with the window once it is shown; the run ends when the returned task does.
using WindowSession = std::function<QCoro::Task<>(QQuickWindow& window)>;

// The composition root of the window: locks the data folder (or raises the window that holds it
// and returns 0), starts the core as orvanta-cli does, hands it to the screens and to the
// desktop's media controls (MPRIS), shows RadioApp where it was last placed and runs `session` on
// it. Then playback stops, pending saves finish, and the objects go in an order that is safe while
// a stop or a station switch is still under way: the screens and the controls' bus presence first,
// the core last. The catalog page searches `catalogServers`. Returns the exit code.
QCoro::Task<int> runWindow(QString dataDir, CatalogServers catalogServers, AudioOutput output,
                           WindowSession session);

// The program's session: until the window is closed (by the user, Ctrl+Q or the media controls'
// Quit), or SIGINT or SIGTERM comes.
QCoro::Task<> untilClosed(QQuickWindow& window);

}  // namespace orvanta
