#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

namespace orvanta {

// A title as the stem of a file name: no "/", no control characters, white space made single,
// at most 120 characters and never more UTF-8 bytes than a file system's name allows with the
// clash number and extension added.
QString safeFileStem(const QString& title);

// "STATION YYYY-MM-DD HH-MM-SS": the name of a recording begun at `start`, the station's name
// made safe as a title is.
QString recordingStem(const QString& station, const QDateTime& start);

// Creates DIR/STEM.EXT, or DIR/STEM (2).EXT, DIR/STEM (3).EXT ... when the name is taken; never
// replaces a file, even one made at the same moment by another program. Unbuffered, so a write
// that fails says so at once. None when the folder is
// not writable; `error` then says why.
std::unique_ptr<QFile> createFreeFile(const QDir& dir, const QString& stem,
                                      const QString& extension, QString* error = nullptr);

}  // namespace orvanta
