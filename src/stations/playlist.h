#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvanta {

// The http and https entries of a PLS or M3U playlist, in file order (duplicates kept), relative
// entries resolved against `base`.
QList<QUrl> playlistLinks(const QString& text, const QUrl& base);

// The station name of a PLS playlist: the value of its first "Title1=" line, cleaned as an
// icy-name is; none when absent or when nothing is left.
std::optional<QString> playlistTitle(const QString& text);

}  // namespace orvanta
