#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "platform/broadcast.h"

namespace orvanta {

// What the player is doing with its current item.
enum class ProcessingState { idle, loading, buffering, ready, completed };

// "idle", "loading", "buffering", "ready" or "completed".
QString processingStateName(ProcessingState state);

// How the player is to open a URL.
enum class MediaKind { stream, hls };

// A failure reported by the player; the message is the player's own error text.
class PlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A change of the player's state. An event can carry an error the player ran into while playing;
// the same error is also published on AudioPlayer::errors().
struct PlaybackEvent {
    ProcessingState processingState = ProcessingState::idle;
    bool playing = false;
    std::optional<QString> error;
};

// The audio player the radio handler owns. All calls and all deliveries happen on the Qt main
// thread. Getters return the latest state the player has reported.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Opens `url` (http or https only) as a plain stream or as an HLS playlist. Completes when the
    // player has loaded it; fails with PlayerError when the player cannot. A failed load is
    // reported by this task alone, not on errors(): a caller that retries on errors() must not
    // be driven into a loop by its own failing retry.
    virtual QCoro::Task<> load(QUrl url, MediaKind kind) = 0;
    virtual QCoro::Task<> play() = 0;
    virtual void pause() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Playback speed with the pitch kept (1.0 normal; 0.98 while the reserve refills).
    virtual QCoro::Task<> setSpeed(double speed) = 0;
    // 0.0 (silent) to 1.0 (full).
    virtual void setVolume(double volume) = 0;

    virtual double speed() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual std::chrono::milliseconds bufferedPosition() const = 0;
    virtual ProcessingState processingState() const = 0;
    virtual bool playing() const = 0;

    // Every change of the processing state or the playing flag, and errors while playing.
    virtual Broadcast<PlaybackEvent>& playbackEvents() = 0;
    // Errors while playing a loaded item (a broken stream, a decoder failure); the text is the
    // player's own.
    virtual Broadcast<QString>& errors() = 0;
    // The playing flag, published only when it really changes.
    virtual Broadcast<bool>& playingChanges() = 0;
};

}  // namespace orvanta
