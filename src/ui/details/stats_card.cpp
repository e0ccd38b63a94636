/*
 * Builds the texts of the statistics card from one snapshot and the playback speed. The result
 * depends on those two and on the current language and locale, so the caller has to ask again when
 * one of them changes. Three cases shape it: no snapshot, an HLS source (direct), and a source
 * with a reserve, which alone gets the history and delay rows.
 */
#include "ui/details/stats_card.h"

#include <QCoreApplication>
#include <QLocale>

#include "stations/station_name.h"
#include "ui/player/delay_text.h"

namespace orvanta {

namespace {

// In the interface language's locale, as useLanguage sets it: 12,5 in Bosnian.
QString oneDecimal(double value) {
    return QLocale().toString(value, 'f', 1);
}

// The speed is not printed: below 1.0 the source is in its one slower refill mode.
QString speedText(double speed) {
    // The threshold is enough to tell normal speed from refilling; the 1.0 goes through the locale
    // for its decimal sign: 1.00x or 1,00x.
    return speed >= 1.0
               ? QCoreApplication::translate("Player", "%1x").arg(QLocale().toString(1.0, 'f', 2))
               : QCoreApplication::translate("Player", "0.98x (refilling)");
}

// An HLS stream is named by its kind: its segments may carry either codec.
QString formatText(const EngineStats& stats) {
    // Tested before the codec, so that an HLS source is named HLS even when a codec is known. Any
    // other source shows a dash until it has a codec.
    if (stats.direct())
        return QStringLiteral("HLS");
    return stats.codec() ? stats.codecText().toUpper() : QStringLiteral("-");
}

}  // namespace

StatsCardText statsCardText(const std::optional<EngineStats>& stats, double speed) {
    if (!stats)
        return {QCoreApplication::translate("Player", "Not playing"), {}, {}};
    StatsCardText card;
    // A reserve of 12.34 s reads "Reserve 12.3 s" in an English locale.
    card.headline = stats->direct() ? QCoreApplication::translate("Player", "Live (HLS)")
                                    : QCoreApplication::translate("Player", "Reserve %1 s")
                                          .arg(oneDecimal(stats->reserveSeconds()));
    // Without a station connection nothing fills the reserve, and an HLS source has none.
    if (!stats->started())
        card.filling =
            stats->connected() && !stats->direct()
                ? QCoreApplication::translate("Player", "Filling the reserve before starting…")
                : QCoreApplication::translate("Player", "Connecting…");
    // The order here is the order on the card. A missing name or title becomes a dash instead of
    // dropping its row, so the rows keep their places while a station connects.
    card.rows = {
        {QCoreApplication::translate("Player", "Connection"),
         stats->connected() ? QCoreApplication::translate("Player", "connected")
                            : QCoreApplication::translate("Player", "LOST")},
        {QCoreApplication::translate("Player", "Station"),
         cleanStationName(stats->stationNameText()).value_or("-")},
        {QCoreApplication::translate("Player", "Song"), stats->title().value_or("-")},
        {QCoreApplication::translate("Player", "Format"), formatText(*stats)},
        {QCoreApplication::translate("Player", "Speed"), speedText(speed)},
        {QCoreApplication::translate("Player", "Reconnects"),
         QLocale().toString(stats->reconnects())},
        {QCoreApplication::translate("Player", "Joined without loss"),
         QLocale().toString(stats->losslessJoins())},
        {QCoreApplication::translate("Player", "Joined with a gap"),
         QLocale().toString(stats->gapJoins())},
        {QCoreApplication::translate("Player", "Silence inserted"),
         QCoreApplication::translate("Player", "%1 s").arg(oneDecimal(stats->silenceSeconds()))},
    };
    if (!stats->direct()) {
        card.rows.append({QCoreApplication::translate("Player", "History"),
                          minutesText(stats->historySeconds())});
        // Under one second counts as live: 0.9 gives "live", 65.4 gives "−1:05".
        card.rows.append({QCoreApplication::translate("Player", "Behind live"),
                          stats->behindLiveSeconds() >= 1
                              ? behindLiveText(stats->behindLiveSeconds())
                              : QCoreApplication::translate("Player", "live")});
    }
    return card;
}

}  // namespace orvanta
