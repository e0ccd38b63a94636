/*
 * Turns PLS and M3U text into entries, http or https links and a station name. A reader walks the
 * text line by line, appending entries as it meets them and keeping PLS titles aside by number,
 * because a title may come after its location. They are joined in only when the reader is
 * consumed, so every line must be read first.
 */
#include "stations/playlist.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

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
    // Commas inside quotes are passed over: in #EXTINF:-1 group="A,B",Radio X the title is Radio
    // X. A quote left open hides every later comma, so the result is none.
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
    PlaylistReader reader(text);
    while (reader.readLines(std::numeric_limits<qsizetype>::max())) {
    }
    return std::move(reader).entries();
}

PlaylistReader::PlaylistReader(QString text) : _text(std::move(text)) {}

// The test is <= so that the empty line of an empty text or after a final line break is read too;
// _next then ends one past the size, which stops the reading. For "a", CR LF, "b" (size 4) it goes
// 0, 3, 5.
bool PlaylistReader::readLines(qsizetype count) {
    for (; count > 0 && _next <= _text.size(); --count) {
        const auto end = std::find_if(_text.cbegin() + _next, _text.cend(),
                                      [](QChar c) { return c == '\r' || c == '\n'; }) -
                         _text.cbegin();
        const QString line = _text.mid(_next, end - _next);
        const bool crLf =
            end + 1 < _text.size() && _text.at(end) == '\r' && _text.at(end + 1) == '\n';
        _next = end + (crLf ? 2 : 1);
        _readLine(line);
    }
    return _next <= _text.size();
}

double PlaylistReader::share() const {
    // After the last line _next is past the size, hence the cap; an empty text would divide by
    // zero and counts as read.
    return _text.isEmpty() ? 1.0 : std::min(1.0, double(_next) / double(_text.size()));
}

void PlaylistReader::_readLine(const QString& rawLine) {
    static const QRegularExpression plsKey(QStringLiteral(R"(^(File|Title)(\d+)\s*=\s*(.*)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QLatin1String extinf("#EXTINF:");
    ++_lineNumber;
    const QString line = rawLine.trimmed();
    // Tested before the '#' case below, which would drop it as a comment. Each #EXTINF replaces
    // the waiting title, even when it has none itself.
    if (line.startsWith(extinf, Qt::CaseInsensitive)) {
        _pendingTitle = extinfTitle(line);
        return;
    }
    if (line.isEmpty() || line.startsWith('#') || line.startsWith('['))
        return;
    if (const auto match = plsKey.match(line); match.hasMatch()) {
        // Going through an integer gives File01 and Title1 the same key, "1".
        const QString number = QString::number(match.captured(2).toInt());
        if (match.captured(1).compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
            _titleOfNumber.insert(number, match.captured(3));
            return;
        }
        if (const auto location = nonBlank(match.captured(3))) {
            // When a number repeats, both entries stay, but the title goes to the later one.
            _entryOfNumber.insert(number, _entries.size());
            _entries.append(PlaylistEntry{*location, std::nullopt, _lineNumber});
        }
        return;
    }
    if (line.contains('=') && !line.contains(QStringLiteral("://")))
        return;  // another PLS key: a length, the entry count, the version
    // The exchange empties the waiting title, so it names one entry only.
    _entries.append(PlaylistEntry{line, std::exchange(_pendingTitle, std::nullopt), _lineNumber});
}

QList<PlaylistEntry> PlaylistReader::entries() && {
    for (auto found = _titleOfNumber.cbegin(); found != _titleOfNumber.cend(); ++found)
        if (const auto index = _entryOfNumber.value(found.key(), -1); index >= 0)
            _entries[index].title = nonBlank(found.value());
    return std::move(_entries);
}

std::optional<QUrl> playlistLink(const QString& location, const QUrl& base) {
    const QUrl reference(location, QUrl::TolerantMode);
    if (!reference.isValid())
        return std::nullopt;
    // With an empty base a relative location stays without a scheme, and the test below refuses
    // it.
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
    // Only spaces may stand between the 1 and the '=', so Title10 does not match.
    const auto match = title.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return cleanStationName(match.captured(1));
}

}  // namespace orvanta
