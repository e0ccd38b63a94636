#include "ui/stats_card.h"

#include <QCoreApplication>
#include <QLocale>

#include "stations/station_name.h"

namespace orvanta {

namespace {

// In the interface language's locale, as useLanguage sets it: 12,5 in Bosnian.
QString oneDecimal(double value) {
    return QLocale().toString(value, 'f', 1);
}

// The speed is not printed: below 1.0 the source is in its one slower refill mode.
QString speedText(double speed) {
    return speed >= 1.0
               ? QCoreApplication::translate("Player", "%1x").arg(QLocale().toString(1.0, 'f', 2))
               : QCoreApplication::translate("Player", "0.98x (refilling)");
}

}  // namespace

StatsCardText statsCardText(const std::optional<EngineStats>& stats, double speed) {
    if (!stats)
        return {QCoreApplication::translate("Player", "Not playing"), {}, {}};
    StatsCardText card;
    card.headline = stats->direct() ? QCoreApplication::translate("Player", "Live (HLS)")
                                    : QCoreApplication::translate("Player", "Reserve %1 s")
                                          .arg(oneDecimal(stats->reserveSeconds()));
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
        {QCoreApplication::translate("Player", "Format"),
         stats->codec() ? stats->codecText().toUpper() : "-"},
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
    return card;
}

}  // namespace orvanta
