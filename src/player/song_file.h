#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "engine/codec.h"
#include "engine/frame_sink.h"
#include "player/id3_tag.h"

namespace orvanta {

// A saved song or a recording on disk: the ID3v2.4 tag, then the frames as they come. The frames
// are gathered in memory and written a slice at a time on later passes of the event loop, so a
// song saved at once (minutes of audio) never holds up the window in one long call. A file with
// bytes still to write keeps itself until they are in; at the program's end what is left is
// written at once.
class SongFile final : public FrameSink, public std::enable_shared_from_this<SongFile> {
public:
    // What becomes of a file that could not get all it was to hold (cut short or a failed write).
    enum class Unfinished {
        kept,        // a recording: it holds what was played
        markedPart,  // renamed "STEM (part)", so it is never taken for the whole song
        removed,     // only whole songs are wanted
    };
    struct Events {
        // The last byte is in; `whole` as FrameSink::finish says; `path` where the file now is.
        std::function<void(bool whole, const QString& path)> finished;
        // A write failed (full disk, a folder gone): nothing more is written. `path` is the part
        // kept, empty when none is.
        std::function<void(const QString& reason, const QString& path)> failed;
    };
    // A new file STEM.mp3 (or .aac) in `folder`, made with its parents and numbered on a clash
    // (song_file_name.h), the tag already written; none when it cannot be made, `error` then
    // says why.
    static std::shared_ptr<SongFile> create(const QString& folder, const QString& stem, Codec codec,
                                            const SongTags& tags, Events events,
                                            Unfinished unfinished, QString* error);

    // Writes every byte still waiting in any file, at once, and completes the files finished;
    // their events are not called. Done at the program's end.
    static void writeAllNow();

    struct Private {};
    SongFile(Private, std::unique_ptr<QFile> file, QString stem, QString extension, Events events,
             Unfinished unfinished);

    QString path() const { return _file->fileName(); }

    bool write(const AudioFrame& frame) override;
    void finish(bool whole) override;

private:
    static void _queueSlices();
    static void _writeSlices();
    // Keeps the file among the busy ones until its bytes are in.
    void _queue();
    // One write of at most a slice; false once there is nothing more to do.
    bool _writeSlice(qsizetype most);
    void _fail(const QString& reason);
    // The path of the file as `whole` leaves it, empty when it is removed.
    QString _settle(bool whole);

    std::unique_ptr<QFile> _file;
    const QString _stem;
    const QString _extension;
    Events _events;
    const Unfinished _unfinished;
    std::deque<QByteArray> _waiting;
    qsizetype _frontWritten = 0;  // of _waiting.front()
    qsizetype _waitingBytes = 0;  // not yet written
    std::optional<bool> _finishedWhole;
    bool _done = false;
    bool _busy = false;
};

}  // namespace orvanta
