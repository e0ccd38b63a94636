#include "ui/stats_card.h"

#include <QCoreApplication>

#include "stations/station_name.h"

namespace orvanta {

namespace {

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// The speed is not printed: below 1.0 the source is in its one slower refill mode.
QString speedText(double speed) {
    return speed >= 1.0 ? QStringLiteral("1.00x")
                        : QCoreApplication::translate("Player", "0.98x (refilling)");
}

// An HLS stream is named by its kind: its segments may carry either codec.
QString formatText(const EngineStats& stats) {
    if (stats.direct())
        return QStringLiteral("HLS");
    return stats.codec() ? stats.codecText().toUpper() : QStringLiteral("-");
}

}  // namespace

StatsCardText statsCardText(const std::optional<EngineStats>& stats, double speed) {
    if (!stats)
        return {QCoreApplication::translate("Player", "Not playing"), {}, {}};
    StatsCardText card;
    card.headline = stats->direct() ? QCoreApplication::translate("Player", "Live (HLS)")
                                    : QCoreApplication::translate("Player", "Reserve %1 s")
                                          .arg(oneDecimal(stats->reserveSeconds()));
    // Without a station connection nothing fills the reserve, and an HLS source has none.
    if (!stats->started())
        card.filling =
            stats->connected() && !stats->direct()
                ? QCoreApplication::translate("Player", "Filling the reserve before starting…")
                : QCoreApplication::translate("Player", "Connecting…");
    card.rows = {
        {QCoreApplication::translate("Player", "Connection"),
         stats->connected() ? QCoreApplication::translate("Player", "connected")
                            : QCoreApplication::translate("Player", "LOST")},
        {QCoreApplication::translate("Player", "Station"),
         cleanStationName(stats->stationNameText()).value_or("-")},
        {QCoreApplication::translate("Player", "Song"), stats->title().value_or("-")},
        {"Format", formatText(*stats)},
        {QCoreApplication::translate("Player", "Speed"), speedText(speed)},
        {QCoreApplication::translate("Player", "Reconnects"), QString::number(stats->reconnects())},
        {QCoreApplication::translate("Player", "Joined without loss"),
         QString::number(stats->losslessJoins())},
        {QCoreApplication::translate("Player", "Joined with a gap"),
         QString::number(stats->gapJoins())},
        {QCoreApplication::translate("Player", "Silence inserted"),
         oneDecimal(stats->silenceSeconds()) + " s"},
    };
    return card;
}

}  // namespace orvanta
