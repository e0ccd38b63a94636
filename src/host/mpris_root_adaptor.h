/*
 * Describes the player to the desktop through fixed property values and hands Raise and Quit on to
 * the window. It holds no state beyond those two actions.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

#include "host/mpris_service.h"

namespace orvanta {

// org.mpris.MediaPlayer2: who the player is, and the window's Raise and Quit.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    // Nothing is opened from outside: no schemes, no types.
    Q_PROPERTY(QStringList SupportedUriSchemes READ nothingSupported)
    Q_PROPERTY(QStringList SupportedMimeTypes READ nothingSupported)

public:
    // The parent must be the object registered on the bus, as QtDBus finds adaptors among that
    // object's children.
    MprisRootAdaptor(WindowActions window, QObject* parent);

    QString identity() const { return QStringLiteral("Orvanta"); }
    // The desktop file's name without its .desktop ending; it must match the one main sets for the
    // application.
    QString desktopEntry() const { return QStringLiteral("works.orvanta.Orvanta"); }
    bool canRaise() const { return true; }
    bool canQuit() const { return true; }
    bool hasTrackList() const { return false; }
    QStringList nothingSupported() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    WindowActions _window;
};

}  // namespace orvanta
