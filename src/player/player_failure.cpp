/*
 * Sorts error texts into failure kinds by searching for known phrases, where the first match wins,
 * so the order of the tests matters.
 */
#include "player/player_failure.h"

#include <QRegularExpression>

namespace orvanta {

Failure playerFailure(const QString& error) {
    static const QRegularExpression status(QStringLiteral("HTTP error (\\d{3})"));
    if (const auto match = status.match(error); match.hasMatch())
        return {FailureKind::httpStatus, match.captured(1).toInt()};
    const auto says = [&error](const char* words) {
        return error.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // Tested before the hostname phrase: a lookup that fails for want of a network can carry both
    // texts, and must count as noInternet rather than nameNotFound.
    if (says("Temporary failure in name resolution") || says("Network is unreachable") ||
        says("No route to host"))
        return {FailureKind::noInternet};
    if (says("Failed to resolve hostname"))
        return {FailureKind::nameNotFound};
    if (says("Connection refused"))
        return {FailureKind::refused};
    if (says("timed out"))
        return {FailureKind::timedOut};
    if (says("certificate") || says("TLS") || says("SSL"))
        return {FailureKind::tls};
    return {};
}

bool noSoundOutput(const QString& error) {
    return error.startsWith(QLatin1String("audio output initialization failed"));
}

Failure playbackFailure(const std::exception& error) {
    // Only a broken kind falls through to the text, so a more specific kind is never overridden by
    // a phrase in the message.
    const Failure failure = failureOf(error);
    return failure.kind == FailureKind::broken ? playerFailure(QString::fromUtf8(error.what()))
                                               : failure;
}

}  // namespace orvanta
