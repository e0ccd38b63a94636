#pragma once

#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace orvanta::testing {

inline const QString mprisName = "org.mpris.MediaPlayer2.orvanta";
inline const QString mprisRoot = "org.mpris.MediaPlayer2";
inline const QString mprisPlayer = "org.mpris.MediaPlayer2.Player";

// A D-Bus client of an MPRIS player. Replies are awaited while the event loop runs, so a player
// served by this very thread answers.
class MprisClient {
public:
    explicit MprisClient(QDBusConnection bus, QString name = mprisName)
        : _bus(std::move(bus)), _name(std::move(name)) {}

    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        auto message =
            QDBusMessage::createMethodCall(_name, "/org/mpris/MediaPlayer2", interface, method);
        message.setArguments(arguments);
        return _bus.call(message, QDBus::BlockWithGui);
    }

    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply =
            call("org.freedesktop.DBus.Properties", "Get", {interface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

private:
    QDBusConnection _bus;
    QString _name;
};

// A D-Bus map arrives as a QDBusArgument when it sits inside a variant.
inline QVariantMap asMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

}  // namespace orvanta::testing
