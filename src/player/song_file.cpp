#include "player/song_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "player/song_file_name.h"

namespace orvanta {

namespace {

// One write per pass of the event loop: a quarter of a millisecond into the page cache.
constexpr qsizetype sliceBytes = 256 * 1024;

// The files with bytes to write or an end to complete, each kept alive here until it is done.
std::vector<std::shared_ptr<SongFile>>& busyFiles() {
    static std::vector<std::shared_ptr<SongFile>> files;
    return files;
}

bool slicesQueued = false;

}  // namespace

std::shared_ptr<SongFile> SongFile::create(const QString& folder, const QString& stem, Codec codec,
                                           const SongTags& tags, Events events,
                                           Unfinished unfinished, QString* error) {
    if (!QDir().mkpath(folder)) {
        *error = QString("cannot make %1").arg(folder);
        return nullptr;
    }
    const QString extension = codecName(codec);
    auto file = createFreeFile(QDir(folder), stem, extension, error);
    if (!file)
        return nullptr;
    // Written at once: a failure here is the caller's to report.
    const QByteArray tag = id3v24Tag(tags);
    if (file->write(tag) != tag.size()) {
        *error = QString("cannot write %1: %2").arg(file->fileName(), file->errorString());
        file->remove();
        return nullptr;
    }
    return std::make_shared<SongFile>(Private{}, std::move(file), stem, extension,
                                      std::move(events), unfinished);
}

SongFile::SongFile(Private, std::unique_ptr<QFile> file, QString stem, QString extension,
                   Events events, Unfinished unfinished)
    : _file(std::move(file)),
      _stem(std::move(stem)),
      _extension(std::move(extension)),
      _events(std::move(events)),
      _unfinished(unfinished) {}

bool SongFile::write(const AudioFrame& frame) {
    if (_done || _finishedWhole)
        return false;
    // The frame's bytes are shared, not copied: the copy is the slice's, on the event loop.
    _waiting.push_back(frame.bytes());
    _waitingBytes += frame.bytes().size();
    _queue();
    return true;
}

void SongFile::finish(bool whole) {
    if (_done || _finishedWhole)
        return;
    _finishedWhole = whole;
    _queue();
}

void SongFile::_queue() {
    if (!QCoreApplication::instance()) {
        // No event loop to write on.
        _writeSlice(_waitingBytes);
        return;
    }
    if (!_busy) {
        _busy = true;
        busyFiles().push_back(shared_from_this());
    }
    static const bool writtenAtTheEnd = [] {
        qAddPostRoutine(&SongFile::writeAllNow);
        return true;
    }();
    (void)writtenAtTheEnd;
    _queueSlices();
}

void SongFile::_queueSlices() {
    if (slicesQueued)
        return;
    slicesQueued = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &SongFile::_writeSlices);
}

void SongFile::_writeSlices() {
    slicesQueued = false;
    // A slice of each busy file per pass; the events called may make more files busy.
    auto busy = std::exchange(busyFiles(), {});
    std::erase_if(busy, [](const auto& file) {
        file->_busy = file->_writeSlice(sliceBytes);
        return !file->_busy;
    });
    auto& files = busyFiles();
    files.insert(files.end(), busy.begin(), busy.end());
    if (!files.empty())
        _queueSlices();
}

void SongFile::writeAllNow() {
    for (const auto& file : std::exchange(busyFiles(), {})) {
        // At the program's end whoever listened may be gone.
        file->_events = {};
        file->_busy = false;
        while (file->_writeSlice(file->_waitingBytes)) {
        }
    }
}

bool SongFile::_writeSlice(qsizetype most) {
    if (_done)
        return false;
    if (_waitingBytes > 0) {
        QByteArray slice;
        slice.reserve(std::min(most, _waitingBytes));
        while (!_waiting.empty() && slice.size() < most) {
            const QByteArray& front = _waiting.front();
            const qsizetype take = std::min(front.size() - _frontWritten, most - slice.size());
            slice.append(front.constData() + _frontWritten, take);
            _frontWritten += take;
            if (_frontWritten == front.size()) {
                _waiting.pop_front();
                _frontWritten = 0;
            }
        }
        _waitingBytes -= slice.size();
        if (_file->write(slice) != slice.size()) {
            _fail(_file->errorString());
            return false;
        }
    }
    if (_waitingBytes > 0)
        return true;
    if (!_finishedWhole)
        return false;  // idle until more comes
    _done = true;
    const QString path = _settle(*_finishedWhole);
    if (_events.finished)
        _events.finished(*_finishedWhole, path);
    return false;
}

void SongFile::_fail(const QString& reason) {
    _done = true;
    _waiting.clear();
    _waitingBytes = 0;
    const QString path = _settle(false);
    if (_events.failed)
        _events.failed(reason, path);
}

QString SongFile::_settle(bool whole) {
    _file->close();
    if (whole || _unfinished == Unfinished::kept)
        return path();
    if (_unfinished == Unfinished::removed) {
        _file->remove();
        return {};
    }
    QString moved;
    return moveToFreeName(path(), partStem(_stem), _extension, &moved) ? moved : path();
}

}  // namespace orvanta
