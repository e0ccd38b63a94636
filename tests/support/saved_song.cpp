/*
 * Reads a saved MP3 back into its tags and bare audio, and finds the frame of a source that holds
 * a given byte. Missing text frames become empty strings, whereas a file without an ID3v2 tag
 * throws.
 */
#include "support/saved_song.h"

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <QFile>
#include <stdexcept>

#include "engine/audio_frame.h"
#include "support/files.h"

namespace orvanta::testing {

namespace {

QString text(TagLib::ID3v2::Tag& tag, const char* id) {
    const auto& frames = tag.frameListMap()[id];
    return frames.isEmpty() ? QString()
                            : QString::fromStdString(frames.front()->toString().to8Bit(true));
}

}  // namespace

SavedSong readSavedSong(const QString& path) {
    SavedSong song;
    // The false skips reading the audio properties, which are not needed here.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    TagLib::ID3v2::Tag* tag = file.isValid() ? file.ID3v2Tag() : nullptr;
    if (!tag)
        throw std::runtime_error("no ID3v2 tag in " + path.toStdString());
    song.id3Version = static_cast<int>(tag->header()->majorVersion());
    song.title = text(*tag, "TIT2");
    song.artist = text(*tag, "TPE1");
    song.comment = QString::fromStdString(tag->comment().to8Bit(true));
    song.date = text(*tag, "TDRC");
    // The complete size includes the tag's header, so the rest starts right after the tag.
    song.audio = readBytes(path).mid(tag->header()->completeTagSize());
    return song;
}

int frameHoldingByte(QByteArrayView source, qint64 position) {
    int index = 0;
    qint64 start = 0;
    int found = -1;
    FrameSplitter splitter([&](AudioFrame frame) {
        // The end is exclusive: with frames of 400 bytes, position 399 is in frame 0 and 400 in
        // frame 1. Past the last frame the result stays -1.
        if (found < 0 && position < start + frame.size())
            found = index;
        start += frame.size();
        ++index;
    });
    splitter.add(source);
    return found;
}

}  // namespace orvanta::testing
