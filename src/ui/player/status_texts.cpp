/*
 * Words the player's status line from a statistics snapshot, and decides whether sound reaches the
 * listener. playerStatus settles the states that override the source, leaves the rest to
 * statusText and appends the sleep minutes. statusText and audible share the 0.5 s threshold for
 * lost connections, so change both together.
 */
#include "ui/player/status_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "ui/details/event_texts.h"

namespace orvanta {

namespace {

// Audio ahead of the listener: the reserve, and what they are behind by their own moves.
double aheadSeconds(const EngineStats& stats) {
    return stats.reserveSeconds() + stats.behindLiveSeconds();
}

// The reserve as whole seconds within 0 to 999.
int wholeReserveSeconds(double seconds) {
    // NaN is caught first because clamp passes it through and converting it to int is undefined.
    // 12.9 gives 12, −3 gives 0 and infinity gives 999.
    return std::isnan(seconds) ? 0 : int(std::floor(std::clamp(seconds, 0.0, 999.0)));
}

// Not connected yet, or again: what the latest attempt met, once one has failed.
QString connecting(const std::optional<Failure>& failure, bool manyAttempts) {
    // A known failure takes precedence over the count of attempts.
    if (failure)
        return QCoreApplication::translate("Player", "Connecting… (%1)").arg(failureText(*failure));
    if (manyAttempts)
        return QCoreApplication::translate("Player", "The station does not answer, trying again…");
    return QCoreApplication::translate("Player", "Connecting…");
}

}  // namespace

QString statusText(const std::optional<EngineStats>& stats, bool showReserve,
                   const std::optional<Failure>& failure) {
    // The longer wait text needs at least three reconnects and no failure.
    if (!stats || !stats->started())
        return connecting(failure, stats && stats->reconnects() > 2);
    const int reserve = wholeReserveSeconds(stats->reserveSeconds());
    // Tested before the reserve texts, so a direct source never shows a reserve.
    if (stats->direct())
        return stats->connected() ? QCoreApplication::translate("Player", "Live (HLS)")
                                  : connecting(failure, false);
    if (stats->connected())
        return showReserve ? QCoreApplication::translate("Player", "Reserve %1 s").arg(reserve)
                           : QCoreApplication::translate("Player", "Playing");
    // With 0.2 s of reserve and 12 s behind live, the sum is 12.2 and the text says 12 s.
    if (aheadSeconds(*stats) > 0.5)
        return QCoreApplication::translate("Player",
                                           "Connection lost, playing from the reserve (%1 s)")
            .arg(wholeReserveSeconds(aheadSeconds(*stats)));
    return QCoreApplication::translate("Player", "No connection, waiting for the station…");
}

QString playerStatus(bool playing, bool paused, const std::optional<EngineStats>& stats,
                     bool showReserve, const std::optional<Failure>& failure,
                     const std::optional<QDateTime>& sleepUntil, const QDateTime& now,
                     bool soundOutputMissing) {
    if (!playing)
        return QCoreApplication::translate("Player", "Not playing");
    // Paused nothing plays, whatever the station or the sound output does meanwhile.
    QString status = paused               ? QCoreApplication::translate("Player", "Paused")
                     : soundOutputMissing ? QCoreApplication::translate("Player", "No sound")
                                          : statusText(stats, showReserve, failure);
    // Also appended to "Paused" and "No sound", but not to "Not playing", which has returned
    // already.
    if (sleepUntil)
        status += " · " + QCoreApplication::translate("Player", "Stops in %1 min")
                              .arg(sleepMinutes(now, *sleepUntil));
    return status;
}

bool audible(const std::optional<EngineStats>& stats) {
    // Without a connection, only a source that is not direct can go on from what is ahead.
    return stats && stats->started() &&
           (stats->connected() || (!stats->direct() && aheadSeconds(*stats) > 0.5));
}

int sleepMinutes(const QDateTime& now, const QDateTime& until) {
    const qint64 seconds = now.msecsTo(until) / 1000;  // truncated towards zero
    // Adding 59 rounds up: 60 s gives 1 minute, 61 s gives 2.
    const qint64 minutes = seconds > 0 ? (seconds + 59) / 60 : 0;
    return int(std::max<qint64>(minutes, 1));
}

}  // namespace orvanta
