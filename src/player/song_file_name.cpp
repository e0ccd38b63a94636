#include "player/song_file_name.h"

#include <fcntl.h>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/remote_text.h"

namespace orvanta {

namespace {

constexpr qsizetype maxStemCharacters = 120;
constexpr int maxNumber = 10'000;
// A name is at most 255 bytes; " (part)" and " (NNNN).mp3" stay below the rest.
constexpr qsizetype maxStemBytes = 236;
const QString artistSeparator = QStringLiteral(" - ");

bool unsafeInAName(char32_t c) {
    // What Windows and FAT forbid too, so the files can be copied anywhere.
    switch (c) {
        case U'<':
        case U'>':
        case U':':
        case U'"':
        case U'|':
        case U'?':
        case U'*':
            return true;
        default:
            return false;
    }
}

// Control and direction-control characters go; white space is made single.
QString cleaned(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const auto category = QChar::category(c);
        if (c == U'/' || c == U'\\')
            clean += QLatin1Char('-');
        else if (unsafeInAName(c) || category == QChar::Other_Control ||
                 category == QChar::Other_Format || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph)
            clean += QLatin1Char(' ');
        else
            clean += QString::fromUcs4(&c, 1);
    }
    return clean.simplified();
}

qsizetype utf8Size(const QString& text) {
    return text.toUtf8().size();
}

// Cut at whole characters (a surrogate pair is one) to `characters`, then to `bytes`.
QString shortened(const QString& text, qsizetype characters, qsizetype bytes) {
    QList<uint> codes = text.toUcs4();
    if (codes.size() > characters)
        codes.resize(std::max<qsizetype>(characters, 0));
    const QString cut =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
    return cutToUtf8Bytes(cut, std::max<qsizetype>(bytes, 0)).trimmed();
}

// Of a budget too small for both parts, each gets half and a part shorter than its half leaves
// the rest to the other.
qsizetype firstShare(qsizetype first, qsizetype second, qsizetype budget) {
    return std::min(first, std::max(budget / 2, budget - second));
}

// "ARTIST - TITLE" too long for a name: both parts keep a share of it.
QString shortenedSong(const QString& artist, const QString& title) {
    const qsizetype characters = maxStemCharacters - artistSeparator.size();
    const qsizetype bytes = maxStemBytes - utf8Size(artistSeparator);
    const qsizetype artistCharacters =
        firstShare(artist.toUcs4().size(), title.toUcs4().size(), characters);
    QString shortArtist = shortened(artist, artistCharacters, bytes);
    QString shortTitle = shortened(title, characters - artistCharacters, bytes);
    const qsizetype artistBytes = firstShare(utf8Size(shortArtist), utf8Size(shortTitle), bytes);
    shortArtist = shortened(shortArtist, artistCharacters, artistBytes);
    shortTitle =
        shortened(shortTitle, characters - artistCharacters, bytes - utf8Size(shortArtist));
    return shortArtist + artistSeparator + shortTitle;
}

// "." and ".." name folders, a leading dot hides the file, a leading "-" reads as an option.
QString withoutLeadingDotsOrDashes(QString stem) {
    while (stem.startsWith(QLatin1Char('.')) || stem.startsWith(QLatin1Char('-')))
        stem = stem.mid(1).trimmed();
    return stem;
}

}  // namespace

QString safeFileStem(const QString& title) {
    const QString clean = withoutLeadingDotsOrDashes(cleaned(title));
    QString stem = shortened(clean, maxStemCharacters, maxStemBytes);
    const qsizetype separator = clean.indexOf(artistSeparator);
    if (stem != clean && separator > 0)
        stem = shortenedSong(clean.left(separator), clean.mid(separator + artistSeparator.size()));
    stem = withoutLeadingDotsOrDashes(stem);
    return stem.isEmpty() ? QStringLiteral("_") : stem;
}

QString recordingStem(const QString& station, const QDateTime& start) {
    const QString time = start.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    // The station's part gives way; the time is what tells recordings apart.
    const QString name =
        shortened(withoutLeadingDotsOrDashes(cleaned(station)), maxStemCharacters - time.size() - 1,
                  maxStemBytes - utf8Size(time) - 1);
    return name.isEmpty() ? time : name + QLatin1Char(' ') + time;
}

QString partStem(const QString& stem) {
    return stem + QStringLiteral(" (part)");
}

std::unique_ptr<QFile> createFreeFile(const QDir& dir, const QString& stem,
                                      const QString& extension, QString* error) {
    for (int number = 1;; ++number) {
        auto file = std::make_unique<QFile>(dir.filePath(numberedName(stem, number, extension)));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return file;
        if (!file->exists() || number >= maxNumber) {
            if (error)
                *error = file->errorString();
            return nullptr;
        }
    }
}

QString numberedName(const QString& stem, int number, const QString& extension) {
    return number == 1 ? QString("%1.%2").arg(stem, extension)
                       : QString("%1 (%2).%3").arg(stem).arg(number).arg(extension);
}

bool moveToFreeName(const QString& path, const QString& stem, const QString& extension,
                    QString* moved) {
    const QDir dir = QFileInfo(path).dir();
    const QByteArray from = QFile::encodeName(path);
    for (int number = 1; number <= maxNumber; ++number) {
        const QString target = dir.filePath(numberedName(stem, number, extension));
        // No replace, even of a file made at the same moment by another program.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(target).constData(),
                        RENAME_NOREPLACE) == 0) {
            *moved = target;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

}  // namespace orvanta
