#include "stations/playlist.h"

#include <QRegularExpression>

#include "stations/station_name.h"

namespace orvanta {

QList<QUrl> playlistLinks(const QString& text, const QUrl& base) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression fileEntry(QStringLiteral(R"(^File\d+\s*=\s*(.+)$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> links;
    for (const auto& rawLine : text.split(lineBreak)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('['))
            continue;
        QString candidate;
        if (const auto match = fileEntry.match(line); match.hasMatch()) {
            candidate = match.captured(1).trimmed();
        } else if (line.contains('=') && !line.contains(QStringLiteral("://"))) {
            continue;  // another PLS key: a title, a length, the entry count, the version
        } else {
            candidate = line;
        }
        const QUrl reference(candidate, QUrl::TolerantMode);
        if (!reference.isValid())
            continue;
        const QUrl resolved = base.resolved(reference);
        if (resolved.scheme() == QLatin1String("http") ||
            resolved.scheme() == QLatin1String("https"))
            links.append(resolved);
    }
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
