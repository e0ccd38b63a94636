/*
 * Holds the latest playback state the application sent and carries button presses back to it. An
 * update comes in through invoke, is read field by field into a MediaDisplay and, if it differs
 * from the stored one, replaces it and raises displayChanged. Presses go the other way, through
 * the handler.
 */
#include "host/media_controls.h"

#include <QVariantMap>

#include "platform/detach.h"

namespace orvanta {

namespace {

QString textField(const QVariantMap& update, const QString& key) {
    const QVariant value = update.value(key);
    // The type is checked first because toString would turn a number such as 5 into text.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace

std::optional<MediaDisplay> readMediaUpdate(const QVariant& argument) {
    if (argument.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap update = argument.toMap();
    const QVariant playing = update.value(QStringLiteral("playing"));
    const QVariant paused = update.value(QStringLiteral("paused"));
    const QVariant canPause = update.value(QStringLiteral("canPause"));
    return MediaDisplay{
        .title = textField(update, QStringLiteral("title")),
        .artist = textField(update, QStringLiteral("artist")),
        .art = textField(update, QStringLiteral("art")),
        .playing = playing.typeId() == QMetaType::Bool && playing.toBool(),
        .paused = paused.typeId() == QMetaType::Bool && paused.toBool(),
        .canPause = canPause.typeId() == QMetaType::Bool && canPause.toBool(),
    };
}

QCoro::Task<QVariant> MediaControls::invoke(QString method, QVariant argument) {
    if (method != QStringLiteral("update"))
        throw NotImplementedError();
    if (auto display = readMediaUpdate(argument); display && display != _display) {
        // Stored before the signal, so a slot that calls display() reads the new state.
        _display = std::move(display);
        emit displayChanged();
    }
    co_return QVariant();
}

void MediaControls::press(const QString& button) {
    if (_handler)
        detach(_handler(QStringLiteral("button"), button));
}

}  // namespace orvanta
