#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvanta {

// One entry of a PLS or M3U playlist as the file writes it: its location, not yet resolved; the
// title the playlist gives it ("#EXTINF:" before it, "TitleN" of the same N), trimmed, none when
// absent or blank; and its line, counted from 1.
struct PlaylistEntry {
    QString location;
    std::optional<QString> title;
    int line = 0;
    bool operator==(const PlaylistEntry&) const = default;
};

// Every entry of a PLS or M3U playlist, in file order (duplicates kept), whatever its scheme.
QList<PlaylistEntry> playlistEntries(const QString& text);

// The location as an http or https URL, a relative one resolved against `base`; none for another
// scheme, for a relative location without a base, and for a malformed one.
std::optional<QUrl> playlistLink(const QString& location, const QUrl& base);

// The http and https entries of a PLS or M3U playlist, in file order (duplicates kept), relative
// entries resolved against `base`.
QList<QUrl> playlistLinks(const QString& text, const QUrl& base);

// The station name of a PLS playlist: the value of its first "Title1=" line, cleaned as an
// icy-name is; none when absent or when nothing is left.
std::optional<QString> playlistTitle(const QString& text);

}  // namespace orvanta
