/*
 * Hooks song saving into the sources that the radio handler switches to. On a change, the new
 * source gets a callback that opens a SongFile for a given song; failures to create or write the
 * file reach the same `failed`.
 */
#include "cli/split_songs.h"

#include <QDate>

#include "player/song_file.h"
#include "player/song_file_name.h"
#include "player/song_recorder.h"

namespace orvanta::cli {

// `handler` and `settings` are captured by reference, so `settings` must live as long as `handler`
// emits; the connection itself ends with `handler`, its context object.
void splitSongs(RadioHandler& handler, const AppSettings& settings, QString folder,
                std::function<void(QString)> failed) {
    // Each new source is handed the folder before it has started.
    QObject::connect(
        &handler, &RadioHandler::sourceChanged, &handler, [&handler, &settings, folder, failed] {
            const auto& source = handler.source();
            if (!source || !source->songs())
                return;
            SongSource& songs = *source->songs();
            // The overlap is read once per source, so a changed setting counts from the next
            // source on.
            songs.saveEverySong(settings.songOverlapSeconds(), [&handler, &songs, folder, failed](
                                                                   const SongSource::Song& song) {
                QString error;
                // The codec is asked for per song, and an unknown one counts as MP3.
                auto file = SongFile::create(
                    folder, safeFileStem(song.title), songs.codec().value_or(Codec::mp3),
                    songTags(song.title, taggedStationName(handler), QDate::currentDate()),
                    {.finished = {},
                     .failed = [failed](const QString& reason, const QString&) { failed(reason); }},
                    SongFile::Unfinished::removed, &error);
                if (!file)
                    failed(error);
                return file;
            });
        });
}

}  // namespace orvanta::cli
