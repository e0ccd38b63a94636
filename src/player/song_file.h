#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "engine/codec.h"
#include "engine/frame_sink.h"
#include "player/id3_tag.h"

namespace orvanta {

// A saved song or a recording on disk: the ID3v2.4 tag, then the frames as they come.
class SongFile final : public FrameSink {
public:
    struct Events {
        // The last frame is in; `whole` as FrameSink::finish says.
        std::function<void(bool whole)> finished;
        // A write failed (full disk, a folder gone): nothing more is written.
        std::function<void(const QString& reason)> failed;
    };
    // A new file STEM.mp3 (or .aac) in `folder`, made with its parents and numbered on a clash
    // (song_file_name.h); none when it cannot be made, `error` then says why.
    static std::shared_ptr<SongFile> create(const QString& folder, const QString& stem, Codec codec,
                                            const SongTags& tags, Events events,
                                            bool removeUnlessWhole, QString* error);

    // `removeUnlessWhole`: a song cut short is deleted instead of kept.
    SongFile(std::unique_ptr<QFile> file, const SongTags& tags, Events events,
             bool removeUnlessWhole = false);

    QString path() const { return _file->fileName(); }
    bool failed() const { return _failed; }

    bool write(const AudioFrame& frame) override;
    void finish(bool whole) override;

private:
    bool _write(const QByteArray& bytes);

    std::unique_ptr<QFile> _file;
    Events _events;
    bool _removeUnlessWhole;
    bool _failed = false;
};

}  // namespace orvanta
