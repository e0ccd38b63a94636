#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine_stats.h"
#include "engine/frame_sink.h"
#include "engine/log_event.h"
#include "platform/broadcast.h"
#include "platform/completer.h"

namespace orvanta {

class PlaylistSource;
class SongSource;
class TimeShift;

// A playback source: created for one playback of one station, started once, stopped once.
// The controller subscribes to stats() and log() before start(), hands the player the URL that
// start() yields, reports the player's position every 250 ms, and discards the source after stop().
// Nothing is published after stop() has finished: both streams are closed at its end.
//
// The two kinds differ in how the player is kept going. A stream engine serves the player a
// stream of its own from a reserve: the controller steers the reserve with the playback speed and
// reconnects a failing player to the same URL. An HLS source lets the player open the station's
// playlist itself: the controller reloads the player with growing pauses until it plays, through
// playlist().
class RadioSource {
public:
    virtual ~RadioSource() = default;

    // The URL the audio player is to load. Fails with StoppedError when stop() came first.
    virtual QCoro::Task<QUrl> start() = 0;
    // Tears the source down; a second call does nothing.
    virtual QCoro::Task<> stop() = 0;

    virtual Broadcast<EngineStats>& stats() = 0;
    // The events of the source; each is also written to standard output in its console text,
    // with the prefix "[engine] ".
    virtual Broadcast<LogEvent>& log() = 0;

    // Seconds of audio ahead of the listener.
    virtual double reserve() const = 0;
    virtual void updatePlayer(std::chrono::milliseconds position) = 0;

    // The stream the player gets never ends on its own, so the player reaching its end is a
    // failure of the player.
    virtual bool endless() const = 0;
    // Trims the reserve back to its target after a paused player let it grow, so the delay
    // behind the live stream stays as it was.
    virtual void dropExcess() = 0;
    // The HLS side of the source; none for a stream engine.
    virtual PlaylistSource* playlist() { return nullptr; }
    // Pausing and moving within the station's recent audio; none where the player keeps it.
    virtual TimeShift* timeShift() { return nullptr; }
    // Saving songs and recording; none where the player fetches the audio itself.
    virtual SongSource* songs() { return nullptr; }
};

// A source that knows at which of its frames each title arrived, so a song can be saved from its
// first frame, and that can record its frames from where the listener is.
class SongSource {
public:
    struct Song {
        // The frame at which its title arrived: the song's identity while it is kept.
        std::uint64_t titleFrame;
        QString title;
        // False: the title's frame is gone; the kept audio begins later in the song.
        bool startKept;
        // How long its kept audio is, once the next title has arrived (without the overlap).
        std::optional<double> keptSeconds = std::nullopt;
    };
    using SinkForSong = std::function<std::shared_ptr<FrameSink>(const Song&)>;

    virtual std::optional<Codec> codec() const = 0;
    // The name the station sends (icy-name), once connected.
    virtual std::optional<QString> stationName() const = 0;
    // The songs with a title whose audio is kept, oldest first, from the first whose title
    // arrived at `fromTitleFrame` or later (0: all); the last may still go on. Songs join only
    // after the newest and leave only from the oldest end, so a follower asks for the new ones.
    virtual std::vector<Song> keptSongs(std::uint64_t fromTitleFrame) const = 0;
    // The oldest of them; none when there are none.
    virtual std::optional<Song> oldestKeptSong() const = 0;
    // The song where the player is; none while no title is in effect there.
    virtual std::optional<Song> playingSong() const = 0;
    // Writes the song whose title arrived at `titleFrame` from its start (or the oldest kept
    // frame) to the next title, `overlap` seconds wider on each side; stop() cuts it.
    virtual void saveSong(std::uint64_t titleFrame, double overlap,
                          std::shared_ptr<FrameSink> sink) = 0;
    // From now on every song whose title arrives after another one is saved to the sink `open`
    // gives it (none: not saved).
    virtual void saveEverySong(double overlap, SinkForSong open) = 0;
    // Writes the station's frames to `sink` from the one where the listener is, each once and in
    // order whatever moves follow, to where it is at stopRecording() or stop() (see
    // PlayedRecording); a second call ends the first recording.
    virtual void record(std::shared_ptr<FrameSink> sink) = 0;
    virtual void stopRecording() = 0;

protected:
    ~SongSource() = default;
};

// A source that keeps the station's recent audio behind the player. Every move but pause names
// the frame the next player connection from byte 0 begins at, so the controller loads the player
// afresh after it; the station is received all along.
class TimeShift {
public:
    // The player was paused at its last reported position.
    virtual void pause() = 0;
    // Goes on from the frame where it paused, or from the oldest kept one when that is gone.
    virtual void resume() = 0;
    // `seconds` further back than the listener is, as far as the history reaches.
    virtual void back(double seconds) = 0;
    // Forward by the listener's delay: where the radio would be without their moves.
    virtual void toLive() = 0;

protected:
    ~TimeShift() = default;
};

// A source whose player opens the station's HLS playlist itself. The controller reports to it how
// the player does and reloads it, one reload loop per source at a time.
class PlaylistSource {
public:
    // The guard of the controller's reload loop for this source.
    struct ReloadLoop {
        bool running = false;
        // Cuts the current back-off wait short; present while the loop waits.
        std::optional<Completer<>> wake;
    };

    // The playlist's URL, which every reload loads again.
    virtual const QUrl& url() const = 0;
    // The player was ready and playing at the last report.
    virtual bool isPlaying() const = 0;
    // Writes "[engine] " + its console text and, until stopped, publishes the event on log().
    virtual void say(const LogEvent& event) = 0;
    // The supervision's report: whether the player is ready and playing.
    virtual void playerState(bool readyAndPlaying) = 0;
    // A reload pass begins: the station counts as not connected, and the pass is counted.
    virtual void beginReloadPass() = 0;
    virtual ReloadLoop& reloadLoop() = 0;

protected:
    ~PlaylistSource() = default;
};

}  // namespace orvanta
