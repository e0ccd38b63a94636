#include "stations/station_name.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "platform/remote_text.h"

namespace orvanta {

namespace {

// "White space" in the patterns below: ASCII white space and the Unicode spaces that station
// names carry (no-break space and the like), as QString::simplified() and trimmed() see them.
const QString kSpaces = QStringLiteral(
    R"(\s\x{00A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF})");

// `text` with "\s" meaning those spaces; "%s" stands for them inside a character class.
QRegularExpression pattern(QString text, bool ignoreCase) {
    text.replace(QStringLiteral(R"(\s)"), QLatin1Char('[') + kSpaces + QLatin1Char(']'));
    text.replace(QStringLiteral("%s"), kSpaces);
    return QRegularExpression(text, ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                               : QRegularExpression::NoPatternOption);
}

}  // namespace

std::optional<QString> cleanStationName(const QString& text) {
    // "To the end" on one line: the rest may hold no line break, and "$" here would also match
    // before a final line feed.
    static const auto contact =
        pattern(QStringLiteral(
                    R"([,|\-–]?\s*\b(tel|phone|mob|viber|www|https?)\b[^\n\r\x{2028}\x{2029}]*\z)"),
                true);
    static const auto remark = pattern(QStringLiteral(R"(\([^)]*\)|\[[^\]]*\]|"[^"]*")"), false);
    static const auto bitRate = pattern(QStringLiteral(R"([-|:]\s*\d+\s*k(bps)?\b)"), true);
    static const auto edges = pattern(QStringLiteral(R"(^[-|:,%s]+|[-|:,%s]+$)"), false);
    static const QStringList placeholders = {"no name", "unnamed", "unspecified name", "untitled",
                                             "-"};

    // Line breaks stay until the white space is folded: the contact rule stops at them. The cut
    // comes first, so that no name costs the patterns more than a short text.
    const QString input = cutToLength(withoutControls(text, LineBreaks::keep), maxNameLength);
    QString name = input;
    if (const auto match = contact.match(name); match.hasMatch())
        name.remove(match.capturedStart(), match.capturedLength());
    name.replace(remark, QStringLiteral(" "));
    name.replace(bitRate, QStringLiteral(" "));
    name = name.simplified();
    name.remove(edges);
    if (name.isEmpty())
        name = input.simplified();
    if (name.isEmpty() || placeholders.contains(name.toLower()))
        return std::nullopt;
    return name;
}

QString nameOrHost(const std::optional<QString>& name, const QString& url) {
    return name && !name->isEmpty() ? *name : QUrl(url).host();
}

std::optional<QString> _stationName(const HttpHeaders& headers) {
    const auto header = headers.value("icy-name");
    if (!header)
        return std::nullopt;
    // Servers often send UTF-8 names, which HTTP reads as Latin-1: take the bytes as UTF-8 when
    // they are valid UTF-8. Trimming comes after the decoding: the last byte of a character such
    // as "Š" (C5 A0) is a no-break space in Latin-1 and must not be trimmed away first.
    QStringDecoder strictUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8 = strictUtf8.decode(*header);
    const QString value = (strictUtf8.hasError() ? QString::fromLatin1(*header) : utf8).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return cleanStationName(value);
}

}  // namespace orvanta
