/*
 * Turns one reading of the engine's statistics and the current speed into the texts of the
 * statistics card. With no statistics, only a headline comes back. Otherwise the headline tells a
 * direct HLS stream from one played out of a reserve, a notice is added until the engine has
 * started, and rows of label and value follow in display order. The code keeps no state, so the
 * result depends on the two arguments and the installed translation.
 */
#include "ui/stats_card.h"

#include <QCoreApplication>

#include "stations/station_name.h"
#include "ui/delay_text.h"

namespace orvanta {

namespace {

// QString::number ignores the locale, so 12.34 gives "12.3" with a dot in every language.
QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// The speed is not printed: below 1.0 the source is in its one slower refill mode.
QString speedText(double speed) {
    return speed >= 1.0 ? QStringLiteral("1.00x")
                        : QCoreApplication::translate("Player", "0.98x (refilling)");
}

}  // namespace

StatsCardText statsCardText(const std::optional<EngineStats>& stats, double speed) {
    // Must stay first: everything below dereferences `stats`.
    if (!stats)
        return {QCoreApplication::translate("Player", "Not playing"), {}, {}};
    StatsCardText card;
    card.headline = stats->direct() ? QCoreApplication::translate("Player", "Live (HLS)")
                                    : QCoreApplication::translate("Player", "Reserve %1 s")
                                          .arg(oneDecimal(stats->reserveSeconds()));
    // Once the engine has started, `filling` stays empty.
    if (!stats->started())
        card.filling =
            QCoreApplication::translate("Player", "Filling the reserve before starting…");
    card.rows = {
        {QCoreApplication::translate("Player", "Connection"),
         stats->connected() ? QCoreApplication::translate("Player", "connected")
                            : QCoreApplication::translate("Player", "LOST")},
        {QCoreApplication::translate("Player", "Station"),
         cleanStationName(stats->stationNameText()).value_or("-")},
        {QCoreApplication::translate("Player", "Song"), stats->title().value_or("-")},
        {"Format", stats->codec() ? stats->codecText().toUpper() : "-"},
        {QCoreApplication::translate("Player", "Speed"), speedText(speed)},
        {QCoreApplication::translate("Player", "Reconnects"), QString::number(stats->reconnects())},
        {QCoreApplication::translate("Player", "Joined without loss"),
         QString::number(stats->losslessJoins())},
        {QCoreApplication::translate("Player", "Joined with a gap"),
         QString::number(stats->gapJoins())},
        {QCoreApplication::translate("Player", "Silence inserted"),
         oneDecimal(stats->silenceSeconds()) + " s"},
    };
    // A direct stream ends with the row for inserted silence.
    if (!stats->direct()) {
        card.rows.append({QCoreApplication::translate("Player", "History"),
                          minutesText(stats->historySeconds())});
        // 0.9 s still reads "live"; from 1 s on the delay is spelled out.
        card.rows.append({QCoreApplication::translate("Player", "Behind live"),
                          stats->behindLiveSeconds() >= 1
                              ? behindLiveText(stats->behindLiveSeconds())
                              : QCoreApplication::translate("Player", "live")});
    }
    return card;
}

}  // namespace orvanta
