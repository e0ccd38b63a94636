#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

namespace orvanta {

// A title as the stem of a file name that any file system takes: no "/ \ < > : " | ? *", no
// control or direction-control characters, white space made single, not beginning with "." or
// "-", at most 120 characters and never more UTF-8 bytes than a name allows with " (part)", the
// clash number and the extension added. A long "ARTIST - TITLE" keeps a share of each part.
QString safeFileStem(const QString& title);

// "STATION YYYY-MM-DD HH-MM-SS": the name of a recording begun at `start`, the station's name
// made safe as a title is and shortened so that the time is always whole.
QString recordingStem(const QString& station, const QDateTime& start);

// "STEM (part)": a song that could not be saved whole.
QString partStem(const QString& stem);

// "STEM.EXT" for the first, "STEM (NUMBER).EXT" for the others.
QString numberedName(const QString& stem, int number, const QString& extension);

// Creates DIR/STEM.EXT, or DIR/STEM (2).EXT, DIR/STEM (3).EXT ... when the name is taken; never
// replaces a file, even one made at the same moment by another program. Unbuffered: the writer
// gathers its bytes itself. None when the folder is not writable; `error` then says why.
std::unique_ptr<QFile> createFreeFile(const QDir& dir, const QString& stem,
                                      const QString& extension, QString* error = nullptr);

// Renames the file at `path` to STEM.EXT in its folder, numbered as createFreeFile numbers, never
// replacing a file; `moved` is then its new path. False when it cannot be renamed.
bool moveToFreeName(const QString& path, const QString& stem, const QString& extension,
                    QString* moved);

}  // namespace orvanta
