/*
 * Turns titles and station names into file names and creates files under them. safeFileStem()
 * replaces, tidies and cuts in that order, because a step can leave spaces for a later one;
 * createFreeFile() then counts up until a name is free.
 */
#include "player/song_file_name.h"

namespace orvanta {

namespace {

constexpr int maxStemCharacters = 120;
// A name is at most 255 bytes; " (NNNN).mp3" stays below the rest.
constexpr qsizetype maxStemBytes = 240;

}  // namespace

QString safeFileStem(const QString& title) {
    QString cleaned;
    cleaned.reserve(title.size());
    for (const char32_t c : title.toUcs4()) {
        const auto category = QChar::category(c);
        if (c == U'/' || c == U'\\')
            cleaned += QLatin1Char('-');
        else if (category == QChar::Other_Control || category == QChar::Other_Format ||
                 category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            cleaned += QLatin1Char(' ');
        else
            cleaned += QString::fromUcs4(&c, 1);
    }
    // After the replacements, so that a line break becomes one space with its neighbours: "AC/DC",
    // a line break and " Live" give "AC-DC Live".
    cleaned = cleaned.simplified();

    // Cut at whole characters (a surrogate pair is one), then by bytes.
    QList<uint> characters = cleaned.toUcs4();
    if (characters.size() > maxStemCharacters)
        characters.resize(maxStemCharacters);
    QString stem = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                     characters.size());
    // 120 characters of 4 bytes make 480 bytes, so they are dropped from the end until 60 are
    // left.
    while (stem.toUtf8().size() > maxStemBytes) {
        characters.removeLast();
        stem = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                 characters.size());
    }
    // The cut may have ended the stem at a space.
    stem = stem.trimmed();
    // "." and ".." name folders; a leading dot hides the file.
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("_") : stem;
}

QString recordingStem(const QString& station, const QDateTime& start) {
    return safeFileStem(station + QLatin1Char(' ') +
                        start.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
}

std::unique_ptr<QFile> createFreeFile(const QDir& dir, const QString& stem,
                                      const QString& extension, QString* error) {
    for (int number = 1;; ++number) {
        const QString name = number == 1
                                 ? QString("%1.%2").arg(stem, extension)
                                 : QString("%1 (%2).%3").arg(stem).arg(number).arg(extension);
        auto file = std::make_unique<QFile>(dir.filePath(name));
        // NewOnly makes the check and the creation one step, so no other program can take the name
        // in between.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return file;
        // A file that exists means the name is taken, and the next number is tried. Otherwise
        // open() failed for a reason that another number would not cure.
        if (!file->exists() || number >= 10'000) {
            if (error)
                *error = file->errorString();
            return nullptr;
        }
    }
}

}  // namespace orvanta
