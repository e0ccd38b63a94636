#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/radio_source.h"
#include "platform/clock.h"
#include "player/radio_handler.h"
#include "player/song_file.h"
#include "player/song_history.h"

namespace orvanta {

// The station's name for a file's tag: the listed name, or for a bare link (named by its URL)
// the name the station sends, when known.
QString taggedStationName(const RadioHandler& handler);

// Recording what is played and saving songs, into the recordings folder (made when first
// needed). It works on the handler's active source where that keeps its audio (a stream
// engine): a recording goes to "STATION YYYY-MM-DD HH-MM-SS.mp3|.aac" until stopRecording(),
// Stop or another station; a saved song to "TITLE.mp3|.aac" from the frame its title arrived at
// to the next title, and to "TITLE (part).mp3|.aac" when its start was gone or Stop or a write
// error cut it. A write error ends that file, says so (signal and event log) and leaves playback
// alone.
class SongRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY availabilityChanged)
    Q_PROPERTY(bool canSaveSong READ canSaveSong NOTIFY availabilityChanged)

public:
    SongRecorder(RadioHandler& handler, const AppSettings& settings, Clock& clock,
                 QObject* parent = nullptr);

    bool recording() const { return _recording != nullptr; }
    // A source that keeps its audio is playing and the kind of its audio is known.
    bool canRecord() const;
    // ...and a song with a title is where the player is.
    bool canSaveSong() const;
    // The songs whose audio is kept, oldest first (none without such a source), as last followed:
    // at every change of the handler's statistics.
    const std::deque<SongSource::Song>& keptSongs() const { return _kept; }

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // Saves the song where the player is.
    Q_INVOKABLE void saveSong();
    // Saves a song of keptSongs().
    void saveKeptSong(const SongSource::Song& song);
    // For each of `newestFirst` (history entries), the kept song it is, where its audio is still
    // kept: the current station's entries are paired with the kept songs of the same title,
    // newest with newest, in order.
    std::vector<std::optional<SongSource::Song>> keptFor(const QList<SongEntry>& newestFirst) const;

signals:
    void recordingChanged();
    void availabilityChanged();
    // keptSongs() holds other songs, or the same with less of their start.
    void keptSongsChanged();
    // A song is being saved; `startKept` false: it begins at the oldest kept frame, and
    // `keptSeconds` is how long that part is (-1 while the song goes on).
    void savingSong(const QString& title, bool startKept, int keptSeconds);
    // All of the song is in its file.
    void songSaved(const QString& title);
    // The song was cut (Stop, another station) or its start was gone: `fileName` is
    // "TITLE (part).EXT".
    void songPartSaved(const QString& title, const QString& fileName);
    // A file could not be made or written; `fileName` is the part kept, empty when none is.
    void songSaveFailed(const QString& title, const QString& fileName);
    // The recording ended at a write error.
    void recordingFailed();

private:
    SongSource* _songs() const;
    void _follow();
    // Brings _kept up to date with the source's songs; true when they changed.
    bool _followKept();
    void _onRecordingFailed(const SongFile* file, const QString& reason);

    RadioHandler& _handler;
    const AppSettings& _settings;
    Clock& _clock;
    std::shared_ptr<SongFile> _recording;
    bool _couldRecord = false;
    bool _couldSave = false;
    std::deque<SongSource::Song> _kept;
};

}  // namespace orvanta
