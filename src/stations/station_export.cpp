/*
 * Renders stations as playlist text in memory, in a format that playlistFormatOf can pick from a
 * file name. Control characters are taken out of names, since a line break there would start a new
 * playlist line.
 */
#include "stations/station_export.h"

#include "platform/remote_text.h"

namespace orvanta {

std::optional<PlaylistFormat> playlistFormatOf(const QString& fileName) {
    const QString name = fileName.toLower();
    if (name.endsWith(QLatin1String(".m3u")) || name.endsWith(QLatin1String(".m3u8")))
        return PlaylistFormat::m3u;
    if (name.endsWith(QLatin1String(".pls")))
        return PlaylistFormat::pls;
    return std::nullopt;
}

QByteArray playlistText(const QList<Station>& stations, PlaylistFormat format) {
    QString text;
    if (format == PlaylistFormat::m3u) {
        text += QStringLiteral("#EXTM3U\n");
        // The two-argument arg() fills both places in one pass, so a "%2" inside a station name
        // stays as it is.
        for (const auto& station : stations)
            text += QStringLiteral("#EXTINF:-1,%1\n%2\n")
                        .arg(withoutControls(station.name()), station.url());
    } else {
        text += QStringLiteral("[playlist]\n");
        qsizetype number = 0;
        for (const auto& station : stations) {
            ++number;
            // One number fills three places: the second station gets File2, Title2 and Length2.
            text +=
                QStringLiteral("File%1=%2\nTitle%1=%3\nLength%1=-1\n")
                    .arg(QString::number(number), station.url(), withoutControls(station.name()));
        }
        text += QStringLiteral("NumberOfEntries=%1\nVersion=2\n").arg(stations.size());
    }
    return text.toUtf8();
}

}  // namespace orvanta
