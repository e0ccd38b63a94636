#pragma once

#include <QString>
#include <QStringView>

namespace orvanta {

// Longest station name and song title the program keeps, in UTF-16 units.
inline constexpr qsizetype maxNameLength = 200;
inline constexpr qsizetype maxTitleLength = 500;
// ...and a title's most bytes in UTF-8, as files and the song history hold it.
inline constexpr qsizetype maxTitleBytes = 1024;

enum class LineBreaks { toSpaces, keep };

// Text from outside (a station, a playlist, the catalog, a file) fit to be shown, logged and
// printed: without control characters (C0 but tab, DEL, C1), so that it can neither steer a
// terminal nor start a line of its own. Line breaks (LF, VT, FF, CR, NEL, U+2028, U+2029) become
// spaces unless kept.
QString withoutControls(QStringView text, LineBreaks lineBreaks = LineBreaks::toSpaces);

// `text` cut to at most `maxLength` UTF-16 units, never between the halves of a surrogate pair.
QString cutToLength(QString text, qsizetype maxLength);

// `text` cut to at most `maxBytes` bytes of UTF-8, at a character's boundary.
QString cutToUtf8Bytes(QString text, qsizetype maxBytes);

// A name as one line: without controls, white space folded to single spaces, at most
// maxNameLength.
QString remoteName(QStringView text);

// A song title as one line: without controls, trimmed, at most maxTitleLength and
// maxTitleBytes.
QString remoteTitle(QStringView text);

}  // namespace orvanta
