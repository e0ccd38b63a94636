/*
 * Keeps a dark flag in step with the desktop portal over D-Bus. The constructor subscribes to
 * changes and sends one asynchronous read; both answers end in apply(), which unwraps the value
 * and emits darkChanged() only when the flag flips.
 */
#include "platform/system_color_scheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace orvanta {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

constexpr uint preferDark = 1;

}  // namespace

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)) {
    if (!_bus.isConnected())
        return;
    // Subscribed before the read is sent, so a change in between is not lost. The slot is matched
    // by its text at run time: renaming it or changing its parameters breaks the link without a
    // compile error.
    _bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                 this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    // Read is answered by every portal version; ReadOne only by newer ones.
    auto read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                               QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                QDBusPendingReply<QDBusVariant> reply = *finished;
                // An error leaves the flag as it is.
                if (!reply.isError())
                    apply(reply.value().variant());
                finished->deleteLater();
            });
}

void SystemColorScheme::onSettingChanged(const QString& group, const QString& key,
                                         const QDBusVariant& value) {
    // The portal sends this signal for other settings too.
    if (group == appearanceGroup && key == colorSchemeKey)
        apply(value.variant());
}

void SystemColorScheme::apply(QVariant colorScheme) {
    // Read answers the value inside a second variant (a few portals leave it out); the change
    // signal inside one.
    while (colorScheme.metaType() == QMetaType::fromType<QDBusVariant>())
        colorScheme = qvariant_cast<QDBusVariant>(colorScheme).variant();
    // Anything but an unsigned 1 counts as light, a value of another type included. A read
    // answered as a variant in a variant around 1 loses one layer in the reply handler and the
    // other in the loop, giving dark.
    const bool dark =
        colorScheme.metaType() == QMetaType::fromType<uint>() && colorScheme.toUInt() == preferDark;
    if (dark == _dark)
        return;
    _dark = dark;
    emit darkChanged();
}

}  // namespace orvanta
