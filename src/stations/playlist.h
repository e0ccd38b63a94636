#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvanta {

// The http and https entries of a PLS or M3U playlist, in file order (duplicates kept), relative
// entries resolved against `base`.
QList<QUrl> playlistLinks(const QString& text, const QUrl& base);

// The value of the first "Title1=" line of a PLS playlist, trimmed; none when absent or empty.
std::optional<QString> playlistTitle(const QString& text);

}  // namespace orvanta
