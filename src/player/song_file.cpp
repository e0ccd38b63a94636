/*
 * Writes one song or recording to disk and reports how it ended. create() hands a file out only
 * once its tag is written; frames then pass through write() to _write(), until finish() or a
 * failed write closes the file. A failure sets _failed, which turns away later frames and makes
 * finish() do nothing.
 */
#include "player/song_file.h"

#include <QDir>

#include "player/song_file_name.h"

namespace orvanta {

std::shared_ptr<SongFile> SongFile::create(const QString& folder, const QString& stem, Codec codec,
                                           const SongTags& tags, Events events,
                                           bool removeUnlessWhole, QString* error) {
    if (!QDir().mkpath(folder)) {
        *error = QString("cannot make %1").arg(folder);
        return nullptr;
    }
    auto file = createFreeFile(QDir(folder), stem, codecName(codec), error);
    if (!file)
        return nullptr;
    // The events begin after the tag: a failure here is the caller's to report.
    auto song = std::make_shared<SongFile>(std::move(file), tags, Events{}, removeUnlessWhole);
    if (song->failed()) {
        *error = QString("cannot write %1").arg(song->path());
        // _write() has closed the file by now; removing it leaves no stump with part of a tag.
        song->_file->remove();
        return nullptr;
    }
    song->_events = std::move(events);
    return song;
}

SongFile::SongFile(std::unique_ptr<QFile> file, const SongTags& tags, Events events,
                   bool removeUnlessWhole)
    : _file(std::move(file)), _events(std::move(events)), _removeUnlessWhole(removeUnlessWhole) {
    _write(id3v24Tag(tags));
}

bool SongFile::write(const AudioFrame& frame) {
    return !_failed && _write(frame.bytes());
}

void SongFile::finish(bool whole) {
    // A failed file has already reported its error, and a second call finds the file closed.
    if (_failed || !_file->isOpen())
        return;
    _file->close();
    if (!whole && _removeUnlessWhole)
        _file->remove();
    if (_events.finished)
        _events.finished(whole);
}

bool SongFile::_write(const QByteArray& bytes) {
    // A short count fails too: 300 of 417 bytes written ends the file.
    if (_file->write(bytes) == bytes.size())
        return true;
    _failed = true;
    // Read before close(), which clears the error text.
    const QString reason = _file->errorString();
    _file->close();
    if (_events.failed)
        _events.failed(reason);
    return false;
}

}  // namespace orvanta
