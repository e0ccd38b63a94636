#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "stations/station.h"

namespace orvanta {

enum class PlaylistFormat { m3u, pls };

// The format a file name asks for: ".m3u" and ".m3u8" extended M3U, ".pls" PLS (any case);
// none for another name.
std::optional<PlaylistFormat> playlistFormatOf(const QString& fileName);

// The stations in their order as UTF-8 text: extended M3U ("#EXTM3U", then "#EXTINF:-1,NAME"
// and the URL per station) or PLS version 2. Names are written as one line.
QByteArray playlistText(const QList<Station>& stations, PlaylistFormat format);

}  // namespace orvanta
