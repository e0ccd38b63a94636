#pragma once

#include <QHash>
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

// Reads the entries of a PLS or M3U playlist as playlistEntries() does, a number of lines at a
// time, so that a long one can be read in slices with other work between them. Lines end at
// CR LF, CR or LF.
class PlaylistReader {
public:
    explicit PlaylistReader(QString text);

    // Reads up to `count` more lines; false once every line has been read.
    bool readLines(qsizetype count);
    // How much of the text has been read, from 0 to 1.
    double share() const;
    // The entries of the lines read so far; a PLS entry's "TitleN" is put in by entries() only,
    // since it may follow its "FileN" anywhere.
    const QList<PlaylistEntry>& entriesSoFar() const { return _entries; }
    // Every entry, with its title, once every line has been read.
    QList<PlaylistEntry> entries() &&;

private:
    void _readLine(const QString& line);

    QString _text;
    qsizetype _next = 0;  // where the next line begins; past the end once the last was read
    int _lineNumber = 0;
    QList<PlaylistEntry> _entries;
    QHash<QString, qsizetype> _entryOfNumber;  // a PLS entry's number: its index in `_entries`
    QHash<QString, QString> _titleOfNumber;
    std::optional<QString> _pendingTitle;  // an M3U title, for the entry on a later line
};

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
