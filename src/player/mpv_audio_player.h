#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/broadcast.h"
#include "platform/completer.h"
#include "player/audio_player.h"

struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_log_message;

namespace orvanta {

class MpvHandle;

// Where the player's sound goes.
enum class AudioOutput {
    system,  // the system's audio output
    null,    // discarded in real time, for headless runs and tests
};

// The audio player on libmpv. Everything runs on the Qt main thread: mpv's events are drained
// there, and every value read here is the last one mpv reported for an observed property.
//
// State rules: load() moves to loading and, once mpv has opened the stream, to ready (buffering
// while mpv waits for its cache); the end of the stream moves to completed; stop() and a failed
// load move to idle. Events of an entry that a later load() or stop() replaced are ignored.
// playing() is mpv's "pause" property inverted: a load does not start playback, play() does.
class MpvAudioPlayer final : public AudioPlayer {
public:
    // mpv starts at the first load(), which fails with a PlayerError when it cannot be set up.
    explicit MpvAudioPlayer(AudioOutput output = AudioOutput::system);
    ~MpvAudioPlayer() override;
    MpvAudioPlayer(const MpvAudioPlayer&) = delete;
    MpvAudioPlayer& operator=(const MpvAudioPlayer&) = delete;

    // Any URL but http and https fails at once, without reaching mpv.
    QCoro::Task<> load(QUrl url, MediaKind kind) override;
    QCoro::Task<> play() override;
    void pause() override;
    QCoro::Task<> stop() override;
    // mpv inserts its tempo filter whenever the speed differs from 1, so the pitch is kept.
    QCoro::Task<> setSpeed(double speed) override;
    void setVolume(double volume) override;

    double speed() const override { return _speed; }
    std::chrono::milliseconds position() const override;
    std::chrono::milliseconds bufferedPosition() const override;
    ProcessingState processingState() const override;
    bool playing() const override { return _playing; }

    Broadcast<PlaybackEvent>& playbackEvents() override { return _events; }
    Broadcast<QString>& errors() override { return _errors; }
    Broadcast<bool>& playingChanges() override { return _playingChanges; }

private:
    enum class Phase { idle, loading, loaded, completed };
    struct PendingLoad {
        std::uint64_t reply = 0;  // id of the loadfile command
        Completer<> loaded;
    };

    void startMpv();
    void onEvent(const mpv_event& event);
    void onReply(const mpv_event& event);
    void onEndFile(const mpv_event_end_file& end);
    void onPropertyChange(const mpv_event& event);
    void onLogMessage(const mpv_event_log_message& message);
    void onDrained();

    // Send a command or property write; its reply settles the returned completer.
    Completer<> sendCommand(const QStringList& args);
    Completer<> sendFlag(const char* name, bool value);
    Completer<> sendDouble(const char* name, double value);
    // One call into mpv under a fresh reply id, returning mpv's status.
    using Request = std::function<int(MpvHandle&, std::uint64_t id)>;
    Completer<> send(const Request& request);
    void failLoad(std::exception_ptr error);
    void reportError(const QString& error);
    void setPhase(Phase phase);
    void setPlaying(bool playing);
    void publishEvent(std::optional<QString> error = std::nullopt);

    AudioOutput _output;
    std::unique_ptr<MpvHandle> _mpv;
    std::uint64_t _nextReply = 1;
    std::map<std::uint64_t, Completer<>> _replies;
    std::optional<PendingLoad> _load;
    std::optional<QString> _endError;  // reported once the drain has read mpv's log lines
    std::int64_t _entry = -1;          // playlist entry of the current load; -1 for none
    std::int64_t _started = -1;        // entry of the last start-file event
    QString _problem;                  // first warning mpv logged for the current entry

    Phase _phase = Phase::idle;
    bool _pausedForCache = false;
    bool _playing = false;
    double _speed = 1.0;
    double _volume = 1.0;
    double _position = 0.0;
    double _buffered = 0.0;
    PlaybackEvent _published;

    Broadcast<PlaybackEvent> _events;
    Broadcast<QString> _errors;
    Broadcast<bool> _playingChanges;
};

}  // namespace orvanta
