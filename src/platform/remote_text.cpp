/*
 * Cleans untrusted text unit by unit and then bounds its size. Names and titles both pass through
 * the control filter first, then trimming, then the cuts, then a last trim. Each step after the
 * filter can only shorten the text, so no later step breaks an earlier limit.
 */
#include "platform/remote_text.h"

namespace orvanta {

namespace {

bool isLineBreak(char16_t c) {
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

bool isControl(char16_t c) {
    return (c < u' ' && c != u'\t') || (c >= u'\u007f' && c <= u'\u009f');
}

}  // namespace

QString withoutControls(QStringView text, LineBreaks lineBreaks) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Tested before isControl, which also matches LF, CR and NEL: the other order would drop
        // them and turn "a\nb" into "ab".
        if (isLineBreak(c.unicode()))
            clean += lineBreaks == LineBreaks::keep ? c : QChar(u' ');
        else if (!isControl(c.unicode()))
            clean += c;
    }
    return clean;
}

QString cutToLength(QString text, qsizetype maxLength) {
    if (text.size() <= maxLength)
        return text;
    // The unit at maxLength - 1 is the last one kept; the check for zero avoids reading index -1.
    const bool splitsPair = maxLength > 0 && text.at(maxLength - 1).isHighSurrogate();
    text.truncate(splitsPair ? maxLength - 1 : maxLength);
    return text;
}

QString cutToUtf8Bytes(QString text, qsizetype maxBytes) {
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < text.size();) {
        const char16_t unit = text.at(at).unicode();
        const bool pair = QChar::isHighSurrogate(unit) && at + 1 < text.size() &&
                          text.at(at + 1).isLowSurrogate();
        const qsizetype length = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        // With maxBytes 4, "aé€" counts 1 + 2, then 3 more would make 6, so it is cut to "aé".
        if (bytes + length > maxBytes) {
            text.truncate(at);
            break;
        }
        bytes += length;
        at += pair ? 2 : 1;
    }
    return text;
}

// Folded and trimmed before the cut, so that white space costs no length, and trimmed after it,
// so that no space is left at the cut.
QString remoteName(QStringView text) {
    return cutToLength(withoutControls(text).simplified(), maxNameLength).trimmed();
}

QString remoteTitle(QStringView text) {
    // 500 units can still take 1500 bytes, hence the second cut.
    return cutToUtf8Bytes(cutToLength(withoutControls(text).trimmed(), maxTitleLength),
                          maxTitleBytes)
        .trimmed();
}

}  // namespace orvanta
