/*
 * Turns the audio the handler's active source keeps into files: one running recording at a time,
 * and single songs picked by the frame their title arrived at. Both ways look the source up
 * afresh, create a SongFile and hand it to the source; the outcome comes back through the finished
 * and failed callbacks, which turn it into signals, with a log note for a failure. Alongside, the
 * handler's signals drive _follow, which mirrors the source's songs in _kept and tells listeners
 * when recording or saving becomes possible or stops being so. History entries are matched against
 * that mirror, not against the source.
 */
#include "player/song_recorder.h"

#include <QFileInfo>
#include <algorithm>

#include "player/song_file_name.h"

namespace orvanta {

QString taggedStationName(const RadioHandler& handler) {
    const auto& station = handler.station();
    if (!station)
        return {};
    SongSource* songs = handler.source() ? handler.source()->songs() : nullptr;
    if (station->name() == station->url() && songs && songs->stationName())
        return *songs->stationName();
    return station->name();
}

SongRecorder::SongRecorder(RadioHandler& handler, const AppSettings& settings, Clock& clock,
                           QObject* parent)
    : QObject(parent), _handler(handler), _settings(settings), _clock(clock) {
    // Nothing is read from the handler here, so both availability flags stay false and _kept stays
    // empty until one of these signals arrives.
    connect(&handler, &RadioHandler::statsChanged, this, &SongRecorder::_follow);
    connect(&handler, &RadioHandler::nowPlayingChanged, this, &SongRecorder::_follow);
    connect(&handler, &RadioHandler::sourceChanged, this, [this] {
        // Another source numbers its frames afresh.
        if (!_kept.empty()) {
            _kept.clear();
            emit keptSongsChanged();
        }
        _follow();
    });
}

SongSource* SongRecorder::_songs() const {
    const auto& source = _handler.source();
    return source ? source->songs() : nullptr;
}

bool SongRecorder::canRecord() const {
    SongSource* songs = _songs();
    return songs && songs->codec();
}

bool SongRecorder::canSaveSong() const {
    SongSource* songs = _songs();
    return songs && songs->playingSong();
}

std::vector<std::optional<SongSource::Song>> SongRecorder::keptFor(
    const QList<SongEntry>& newestFirst) const {
    std::vector<std::optional<SongSource::Song>> found(newestFirst.size());
    const std::deque<SongSource::Song>& kept = _kept;
    const auto& station = _handler.station();
    if (kept.empty() || !station)
        return found;
    // Newest first; a kept song that is not in the history yet (still ahead of the player) is
    // passed over by the title search.
    auto next = kept.rbegin();
    // Both lists run from newest to oldest and next only moves towards older songs, so no kept
    // song is paired twice. With kept songs A, B, C (C newest) and history B, X, A, the search
    // passes C and pairs B, finds no X and leaves next at A, then pairs A.
    for (qsizetype i = 0; i < newestFirst.size() && next != kept.rend(); ++i) {
        const SongEntry& entry = newestFirst[i];
        // A change of source empties _kept, so entries behind another station's have no audio
        // here, even where they name this station again.
        if (entry.stationId() != station->id())
            break;
        const auto same = std::find_if(next, kept.rend(), [&entry](const SongSource::Song& song) {
            return song.title == entry.title();
        });
        if (same == kept.rend())
            continue;
        found[static_cast<std::size_t>(i)] = *same;
        next = std::next(same);
    }
    return found;
}

bool SongRecorder::_followKept() {
    SongSource* songs = _songs();
    const std::optional<SongSource::Song> oldest = songs ? songs->oldestKeptSong() : std::nullopt;
    bool changed = false;
    // Drops the songs older than the source's oldest, or all of them when it has none. A song left
    // after the loop therefore proves that oldest has a value, which the next step dereferences
    // without asking.
    while (!_kept.empty() && (!oldest || _kept.front().titleFrame < oldest->titleFrame)) {
        _kept.pop_front();
        changed = true;
    }
    if (!_kept.empty() && _kept.front().startKept != oldest->startKept) {
        _kept.front().startKept = oldest->startKept;
        changed = true;
    }
    if (!oldest)
        return changed;
    // Asking from one past the newest title frame keeps a song from being added twice: with the
    // newest at frame 500 the request starts at 501.
    for (SongSource::Song& song :
         songs->keptSongs(_kept.empty() ? 0 : _kept.back().titleFrame + 1)) {
        _kept.push_back(std::move(song));
        changed = true;
    }
    return changed;
}

void SongRecorder::_follow() {
    if (_followKept())
        emit keptSongsChanged();
    const bool couldRecord = canRecord();
    const bool couldSave = canSaveSong();
    if (couldRecord == _couldRecord && couldSave == _couldSave)
        return;
    _couldRecord = couldRecord;
    _couldSave = couldSave;
    emit availabilityChanged();
}

void SongRecorder::startRecording() {
    SongSource* songs = _songs();
    // Before the first frame the file's kind is not known.
    if (!songs || !songs->codec() || _recording)
        return;
    const QString stationName = taggedStationName(_handler);
    const QPointer<SongRecorder> self(this);
    // The callbacks are handed over before the file exists, so they share this cell, filled once
    // create has returned. Comparing it with _recording keeps a late callback of an earlier file
    // from ending a newer recording.
    auto owner = std::make_shared<const SongFile*>(nullptr);
    const QDateTime start = _clock.localTime();
    QString error;
    auto file = SongFile::create(_settings.recordingsFolder(), recordingStem(stationName, start),
                                 *songs->codec(), recordingTags(stationName, start),
                                 {.finished =
                                      [self, owner](bool, const QString&) {
                                          if (self && self->_recording.get() == *owner) {
                                              self->_recording.reset();
                                              emit self->recordingChanged();
                                          }
                                      },
                                  .failed =
                                      [self, owner](const QString& reason, const QString&) {
                                          if (self)
                                              self->_onRecordingFailed(*owner, reason);
                                      }},
                                 SongFile::Unfinished::kept, &error);
    if (!file) {
        _handler.note({LogCode::recordingFailed, {_settings.recordingsFolder(), error}});
        emit recordingFailed();
        return;
    }
    *owner = file.get();
    _recording = file;
    songs->record(std::move(file));
    emit recordingChanged();
}

void SongRecorder::_onRecordingFailed(const SongFile* file, const QString& reason) {
    if (!_recording || _recording.get() != file)
        return;
    // The engine drops a sink whose write failed; the file is closed.
    const QString path = _recording->path();
    // The path was copied first, since this may release the last reference to the file.
    _recording.reset();
    _handler.note({LogCode::recordingFailed, {path, reason}});
    emit recordingChanged();
    emit recordingFailed();
}

void SongRecorder::stopRecording() {
    if (!_recording)
        return;
    if (SongSource* songs = _songs())
        songs->stopRecording();  // finishes the file, which clears _recording
    // Still set when there was no source to finish the file; it is then finished here, so the
    // recording ends either way.
    if (_recording) {
        _recording->finish(false);
        _recording.reset();
        emit recordingChanged();
    }
}

void SongRecorder::saveSong() {
    if (SongSource* songs = _songs()) {
        if (const auto song = songs->playingSong())
            saveKeptSong(*song);
    }
}

// The length announced is rounded to whole seconds: 12.4 gives 12 and 12.5 gives 13.
void SongRecorder::saveKeptSong(const SongSource::Song& listed) {
    SongSource* songs = _songs();
    if (!songs)
        return;
    // The list's copy may predate the next title or a trim: the song as the source keeps it now.
    const std::vector<SongSource::Song> now = songs->keptSongs(listed.titleFrame);
    // When the source no longer has the listed song, the first one it returns has another title
    // frame, and the listed copy is used instead.
    const SongSource::Song& song =
        !now.empty() && now.front().titleFrame == listed.titleFrame ? now.front() : listed;
    const QPointer<SongRecorder> self(this);
    const QString title = song.title;
    QString error;
    auto file = SongFile::create(
        _settings.recordingsFolder(), safeFileStem(title), songs->codec().value_or(Codec::mp3),
        songTags(title, taggedStationName(_handler), _clock.localTime().date()),
        {.finished =
             [self, title](bool whole, const QString& path) {
                 if (!self)
                     return;
                 if (whole)
                     emit self->songSaved(title);
                 else
                     emit self->songPartSaved(title, QFileInfo(path).fileName());
             },
         .failed =
             [self, title](const QString& reason, const QString& path) {
                 if (!self)
                     return;
                 self->_handler.note({LogCode::songSaveFailed, {title, reason}});
                 emit self->songSaveFailed(title,
                                           path.isEmpty() ? QString() : QFileInfo(path).fileName());
             }},
        SongFile::Unfinished::markedPart, &error);
    if (!file) {
        _handler.note({LogCode::songSaveFailed, {title, error}});
        emit songSaveFailed(title, {});
        return;
    }
    // The length of what is kept is known once the song has ended.
    emit savingSong(title, song.startKept,
                    song.keptSeconds ? static_cast<int>(*song.keptSeconds + 0.5) : -1);
    // Handed over only after savingSong, so listeners hear of the start before any outcome this
    // call brings about.
    songs->saveSong(song.titleFrame, _settings.songOverlapSeconds(), std::move(file));
}

}  // namespace orvanta
