#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

#include "host/media_controls.h"
#include "settings/app_settings.h"

namespace orvanta {

// What the desktop may ask of the window.
struct WindowActions {
    std::function<void()> raise;  // show and activate it
    std::function<void()> quit;   // close it as the user does
};

// The media controls on the desktop's session bus: an MPRIS 2 player at
// /org/mpris/MediaPlayer2, which media overlays, lock screens, media keys and playerctl use. It
// shows what `controls` last received and presses its buttons; its volume is that of `settings`.
// The name is org.mpris.MediaPlayer2.orvanta, or that with ".instance<pid>" while another process
// (a second window on another data folder) holds it; the name is asked for without waiting for
// the answer, so `busName` is empty until it came. Without a bus it does nothing. It
// leaves the bus when destroyed.
class MprisService : public QObject {
    Q_OBJECT

public:
    MprisService(MediaControls& controls, AppSettings& settings, WindowActions window,
                 QDBusConnection bus = QDBusConnection::sessionBus());
    ~MprisService() override;

    // The name held on the bus; empty when there is none (yet).
    const QString& busName() const { return _busName; }

private:
    // Asks for `name`; `refused` runs when the bus gives it to another.
    void _requestName(const QString& name, std::function<void()> refused);

    QDBusConnection _bus;
    QString _busName;
    QString _requested;  // asked for, not answered yet
};

}  // namespace orvanta
