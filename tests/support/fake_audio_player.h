#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "platform/completer.h"
#include "player/audio_player.h"

namespace orvanta::testing {

// An audio player that plays nothing: it records every command as a line in `calls` ("load hls
// URL", "load stream URL", "play", "pause", "stop", "speed 0.98", "volume 0.5") and moves its
// state the way a real player does: a successful load makes it ready, play sets the playing flag,
// stop makes it idle. Tests steer it with the methods below.
class FakeAudioPlayer final : public AudioPlayer {
public:
    QCoro::Task<> load(QUrl url, MediaKind kind) override;
    QCoro::Task<> play() override;
    void pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> setSpeed(double speed) override;
    void setVolume(double volume) override;

    double speed() const override { return _speed; }
    std::chrono::milliseconds position() const override { return _position; }
    std::chrono::milliseconds bufferedPosition() const override { return _buffered; }
    ProcessingState processingState() const override { return _state; }
    bool playing() const override { return _playing; }

    Broadcast<PlaybackEvent>& playbackEvents() override { return _events; }
    Broadcast<QString>& errors() override { return _errors; }
    Broadcast<bool>& playingChanges() override { return _playingChanges; }

    // The next `count` loads fail with PlayerError(message).
    void failLoads(int count, const QString& message);
    // Loads wait until releaseLoads() while held. A new load makes the one still waiting fail
    // at once with StoppedError, as the real player's does.
    void holdLoads() { _holding = true; }
    void releaseLoads();
    // Sets the state as the player would report it, publishing the events a change causes.
    void setState(ProcessingState state, bool playing);
    void setPosition(std::chrono::milliseconds position, std::chrono::milliseconds buffered);
    // An error while playing: published as an event and on the error stream.
    void reportError(const QString& message);

    double volume() const { return _volume; }
    // The lines of `calls` that begin with `prefix`.
    QStringList callsStartingWith(const QString& prefix) const;

    QStringList calls;

private:
    Broadcast<PlaybackEvent> _events;
    Broadcast<QString> _errors;
    Broadcast<bool> _playingChanges;
    std::deque<QString> _loadFailures;
    bool _holding = false;
    std::optional<Completer<>> _waitingLoad;
    ProcessingState _state = ProcessingState::idle;
    bool _playing = false;
    double _speed = 1.0;
    double _volume = 1.0;
    std::chrono::milliseconds _position{0};
    std::chrono::milliseconds _buffered{0};
};

}  // namespace orvanta::testing
