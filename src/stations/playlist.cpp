/*
 * Reads PLS and M3U text in one line loop without being told the format: "FileN" and "TitleN"
 * lines are taken as PLS, other location lines as M3U. playlistEntries gives the raw entries, and
 * playlistLinks passes their locations through playlistLink, dropping those that do not become
 * http or https URLs. playlistTitle searches the text by itself and does not use the entries.
 */
#include "stations/playlist.h"

#include <QHash>
#include <QRegularExpression>

#include "stations/station_name.h"

namespace orvanta {

namespace {

std::optional<QString> nonBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// The title of "#EXTINF:DURATION [KEY="VALUE" ...],TITLE": what follows the first comma outside
// the quoted attribute values.
std::optional<QString> extinfTitle(const QString& line) {
    // In '#EXTINF:-1 group="a,b",Jazz' the comma between a and b is passed over because a quote is
    // open, so the title is "Jazz". A blank title counts as none.
    bool quoted = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (line[at] == '"')
            quoted = !quoted;
        else if (line[at] == ',' && !quoted)
            return nonBlank(line.mid(at + 1));
    }
    return std::nullopt;
}

}  // namespace

QList<PlaylistEntry> playlistEntries(const QString& text) {
    // CR LF stands first so that it counts as one break; as two, it would put the entries' line
    // numbers out.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression plsKey(QStringLiteral(R"(^(File|Title)(\d+)\s*=\s*(.*)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QLatin1String extinf("#EXTINF:");
    QList<PlaylistEntry> entries;
    QHash<QString, qsizetype> entryOfNumber;  // a PLS entry's number: its index in `entries`
    QHash<QString, QString> titleOfNumber;
    std::optional<QString> pendingTitle;  // an M3U title, for the entry on a later line
    int lineNumber = 0;
    for (const auto& rawLine : text.split(lineBreak)) {
        ++lineNumber;
        const QString line = rawLine.trimmed();
        if (line.startsWith(extinf, Qt::CaseInsensitive)) {
            // This also replaces a title still waiting, with none if this line has no title. Blank
            // lines and other "#" lines leave it waiting.
            pendingTitle = extinfTitle(line);
            continue;
        }
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('['))
            continue;
        if (const auto match = plsKey.match(line); match.hasMatch()) {
            // Going through an integer makes "File01" and "Title1" share the number "1".
            const QString number = QString::number(match.captured(2).toInt());
            if (match.captured(1).compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
                // Titles wait until all lines are read, because "TitleN" may stand before its
                // "FileN".
                titleOfNumber.insert(number, match.captured(3));
                continue;
            }
            if (const auto location = nonBlank(match.captured(3))) {
                // The size before the append is the new entry's index. When a number occurs twice,
                // both entries stay and the title goes to the later one.
                entryOfNumber.insert(number, entries.size());
                entries.append(PlaylistEntry{*location, std::nullopt, lineNumber});
            }
            continue;
        }
        if (line.contains('=') && !line.contains(QStringLiteral("://")))
            continue;  // another PLS key: a length, the entry count, the version
        // The exchange clears the title, so it names one entry and not the ones after it.
        entries.append(PlaylistEntry{line, std::exchange(pendingTitle, std::nullopt), lineNumber});
    }
    for (auto found = titleOfNumber.cbegin(); found != titleOfNumber.cend(); ++found)
        if (const auto index = entryOfNumber.value(found.key(), -1); index >= 0)
            entries[index].title = nonBlank(found.value());
    return entries;
}

std::optional<QUrl> playlistLink(const QString& location, const QUrl& base) {
    const QUrl reference(location, QUrl::TolerantMode);
    if (!reference.isValid())
        return std::nullopt;
    // A relative location with an empty base still has no scheme here, so the next test turns it
    // down.
    const QUrl resolved = base.resolved(reference);
    if (resolved.scheme() != QLatin1String("http") && resolved.scheme() != QLatin1String("https"))
        return std::nullopt;
    return resolved;
}

QList<QUrl> playlistLinks(const QString& text, const QUrl& base) {
    QList<QUrl> links;
    for (const auto& entry : playlistEntries(text))
        if (const auto link = playlistLink(entry.location, base))
            links.append(*link);
    return links;
}

std::optional<QString> playlistTitle(const QString& text) {
    // (*ANYCRLF): lines may end with CR alone, CR LF or LF, and "." must stop at any of them.
    static const QRegularExpression title(
        QStringLiteral(R"((*ANYCRLF)^Title1\s*=\s*(.+)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const auto match = title.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return cleanStationName(match.captured(1));
}

}  // namespace orvanta
