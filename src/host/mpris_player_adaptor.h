#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "host/media_controls.h"
#include "settings/app_settings.h"

namespace orvanta {

// org.mpris.MediaPlayer2.Player over the media controls. Pause keeps the station and goes on
// from there on Play, while the time-shift is on (CanPause); without it Pause is ignored and
// PlayPause stops, as the window's play button does. Nothing can be sought, and the position
// stays 0. Volume is the setting, read and written. QtDBus does not announce adaptor properties,
// so every change to PlaybackStatus, Metadata, CanPause or Volume is sent as PropertiesChanged
// here.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanSeek READ no)

public:
    MprisPlayerAdaptor(MediaControls& controls, AppSettings& settings, QDBusConnection bus,
                       QString objectPath, QObject* parent);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double one() const { return 1.0; }
    double volume() const { return _settings.volume(); }
    // Saved as the setting; a value below 0 is 0, and one above 1 is 1 (no amplification).
    void setVolume(double volume);
    qlonglong position() const { return 0; }
    bool canPause() const;
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

private:
    QVariantMap _announcedValues() const;
    void _announceChanges();

    MediaControls& _controls;
    AppSettings& _settings;
    QDBusConnection _bus;
    QString _objectPath;
    QVariantMap _announced;
};

}  // namespace orvanta
