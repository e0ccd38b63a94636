/*
 * Offers the player to the desktop over D-Bus as an MPRIS player. Its properties are computed on
 * demand from the last media update and the settings, while its commands become button presses or,
 * for the volume, a settings change. A change in either source leads to _announceChanges, which
 * compares the current values with those last announced and sends only the differences.
 */
#include "host/mpris_player_adaptor.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// The update names no station id: the station's name stands for it, hashed into the one path
// element a track id may carry whatever the name holds.
QDBusObjectPath trackId(const QString& stationName) {
    // Hex digits are all valid in an object path, while a name may hold spaces or be empty; equal
    // names give equal ids.
    const QByteArray hash =
        QCryptographicHash::hash(stationName.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDBusObjectPath(QStringLiteral("/works/orvanta/Orvanta/station/") +
                           QString::fromLatin1(hash));
}

}  // namespace

// _announced starts with the present values, so the first signal tells only what has changed since
// construction.
MprisPlayerAdaptor::MprisPlayerAdaptor(MediaControls& controls, AppSettings& settings,
                                       QDBusConnection bus, QString objectPath, QObject* parent)
    : QDBusAbstractAdaptor(parent),
      _controls(controls),
      _settings(settings),
      _bus(std::move(bus)),
      _objectPath(std::move(objectPath)),
      _announced(_announcedValues()) {
    connect(&_controls, &MediaControls::displayChanged, this,
            &MprisPlayerAdaptor::_announceChanges);
    connect(&_settings, &AppSettings::volumeChanged, this, &MprisPlayerAdaptor::_announceChanges);
}

QString MprisPlayerAdaptor::playbackStatus() const {
    const auto& display = _controls.display();
    // Before the first update there is no display, which counts as stopped.
    if (!display || !display->playing)
        return QStringLiteral("Stopped");
    return display->paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    const auto& display = _controls.display();
    if (!display)
        return {};
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(display->title))},
        {QStringLiteral("xesam:title"), display->title},
    };
    // xesam:artist is a list of strings in MPRIS, so the single artist text is wrapped in one.
    if (!display->artist.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{display->artist});
    if (!display->art.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), display->art);
    return metadata;
}

bool MprisPlayerAdaptor::canPause() const {
    const auto& display = _controls.display();
    return display && display->canPause;
}

void MprisPlayerAdaptor::setVolume(double volume) {
    // The clamp would let NaN through, since its comparisons with NaN are false; other values are
    // brought into range, 1.5 becoming 1.0.
    if (std::isnan(volume))
        return;
    _settings.setVolume(std::clamp(volume, 0.0, 1.0));
}

void MprisPlayerAdaptor::Play() {
    _controls.press(QStringLiteral("play"));
}

void MprisPlayerAdaptor::Pause() {
    if (canPause())
        _controls.press(QStringLiteral("pause"));
}

void MprisPlayerAdaptor::PlayPause() {
    const auto& display = _controls.display();
    // A paused station counts as not playing, so the button sends play; one that plays but cannot
    // pause is stopped instead.
    const bool playing = display && display->playing && !display->paused;
    if (!playing)
        _controls.press(QStringLiteral("play"));
    else
        _controls.press(canPause() ? QStringLiteral("pause") : QStringLiteral("stop"));
}

void MprisPlayerAdaptor::Stop() {
    _controls.press(QStringLiteral("stop"));
}

void MprisPlayerAdaptor::Next() {
    _controls.press(QStringLiteral("next"));
}

void MprisPlayerAdaptor::Previous() {
    _controls.press(QStringLiteral("previous"));
}

QVariantMap MprisPlayerAdaptor::_announcedValues() const {
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("CanPause"), canPause()},
        {QStringLiteral("Volume"), volume()},
    };
}

void MprisPlayerAdaptor::_announceChanges() {
    const QVariantMap now = _announcedValues();
    QVariantMap changed;
    for (auto value = now.cbegin(); value != now.cend(); ++value) {
        if (_announced.value(value.key()) != value.value())
            changed.insert(value.key(), value.value());
    }
    _announced = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(_objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The empty list is for properties invalidated without a value: there are none, as each
    // changed one travels with its new value.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    _bus.send(signal);
}

}  // namespace orvanta
