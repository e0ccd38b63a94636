#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <memory>
#include <optional>

#include "engine/audio_frame.h"
#include "engine/engine_services.h"
#include "engine/play_buffer.h"
#include "engine/played_recording.h"
#include "engine/radio_source.h"
#include "engine/reconnect_storm.h"
#include "engine/song_cutter.h"
#include "engine/stream_assembler.h"
#include "platform/completer.h"
#include "platform/subscription.h"

namespace orvanta {

// The playback source for every station that is not HLS. The station side keeps one connection
// loop running that reconnects with back-off, pinned to one address of the station's host; the
// player side keeps one buffer of frames (PlayBuffer): behind the player the history, which the
// listener can go back into, ahead of it the reserve (served but not yet played, plus queued),
// which carries playback through dropouts. It serves the player from the loopback endpoint, at
// most 4 s ahead of its position; the assembler joins the reconnected stream without repeats.
// Titles take effect when the player reaches the frame at which they arrived.
//
// Lifecycle: created → running and filling → serving (`_started`; never goes back) → stopped.
// Coroutines that outlive a suspension test `_life` before touching the engine, since the
// owner may destroy it once stop() has finished while a lookup or probe is still under way.
class RadioEngine final : public RadioSource, public TimeShift, public SongSource {
public:
    // `timeShiftSeconds` bounds the history (0: none is kept).
    RadioEngine(QUrl uri, double reserveTarget, EngineServices services,
                double timeShiftSeconds = 0);
    ~RadioEngine() override;

    QCoro::Task<QUrl> start() override;
    QCoro::Task<> stop() override;
    Broadcast<EngineStats>& stats() override { return _statsOut; }
    Broadcast<LogEvent>& log() override { return _logOut; }
    // The engine's own reserve: the audio ahead of the listener less their delay.
    double reserve() const override;
    void updatePlayer(std::chrono::milliseconds position) override;
    bool endless() const override { return true; }
    // Trims the reserve back to the target, keeping the listener's delay; called when an audio
    // interruption ends.
    void dropExcess() override;
    // None without a history: nothing to pause into or go back to.
    TimeShift* timeShift() override { return timeShiftSeconds > 0 ? this : nullptr; }
    SongSource* songs() override { return this; }

    void pause() override;
    void resume() override;
    void back(double seconds) override;
    void toLive() override;

    std::optional<Codec> codec() const override { return _codec; }
    std::optional<QString> stationName() const override { return _stationName; }
    std::vector<Song> keptSongs(std::uint64_t fromTitleFrame) const override;
    std::optional<Song> oldestKeptSong() const override;
    std::optional<Song> playingSong() const override;
    void saveSong(std::uint64_t titleFrame, double overlap,
                  std::shared_ptr<FrameSink> sink) override;
    void saveEverySong(double overlap, SinkForSong open) override;
    void record(std::shared_ptr<FrameSink> sink) override;
    void stopRecording() override;

    const double reserveTarget;
    const double timeShiftSeconds;

private:
    using Life = std::weak_ptr<const bool>;

    // Station side.
    QCoro::Task<> _connectLoop();
    // `requesting` is set once the request goes out and cleared when the server has answered,
    // so a failure while it is set is one to connect.
    QCoro::Task<> _connectOnce(int attempt, bool& requesting);
    QCoro::Task<> _pinServer();
    QCoro::Task<> _switchServerIfDown();
    // `addresses` shuffled uniformly with the injected random choice.
    QList<QHostAddress> _inRandomOrder(QList<QHostAddress> addresses) const;
    std::shared_ptr<HttpClient> _newClient();
    HttpRequest _stationRequest() const;
    void _reconnectNow();
    void _wake();
    void _onNetworkChange(const QStringList& kinds);
    void _onTitle(const QString& title);
    void _onJoin(const JoinResult& result);
    quint16 _stationPort() const;

    // Player side.
    void _tick();
    void _enqueue(const AudioFrame& frame);
    void _checkReady();
    void _onPlayerRequest(StreamRequest request);
    void _serve();
    void _guardAgainstRunningDry();
    void _publish();
    void _say(LogEvent event);
    // The failure of an attempt as the listener is told it: without a network, every failure is
    // the missing internet.
    Failure _failureOf(const std::exception& error) const;
    double _floor() const;
    // Drops the oldest frames past the history's bound and the buffer's.
    void _trim();
    // Moves the listener to `frame`, counting the move into their delay.
    void _moveListener(std::uint64_t frame);
    // The frame the player is in becomes the place to go on from (a kept one stays).
    void _keepPlace();
    // Counts the pause so far into the delay.
    void _countPause();
    void _followTitle();
    // Songs (radio_engine_songs.cpp): the captures take the frame just appended.
    void _advanceCaptures();
    void _saveEvery(const PlayBuffer::TitleMark& mark);
    void _advanceRecording();
    // Drops the oldest frame while playing, written to the recording first when it is still to be.
    void _popOldest();
    void _endCaptures();
    // The length of a song's kept audio once the next title has arrived.
    std::optional<double> _keptSeconds(std::uint64_t titleFrame) const;

    const EngineServices _services;
    const std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);

    const QUrl _uri;
    // 32 hex digits, fresh for every engine: the player's path begins with it, so no other local
    // program can guess the path and take the player's connection.
    const QString _token;
    StreamAssembler _assembler;
    PlayBuffer _buffer;
    std::optional<AudioFrame> _lastAudioFrame;
    std::unique_ptr<StreamServer> _server;
    quint16 _port = 0;
    std::shared_ptr<StreamResponse> _response;
    std::shared_ptr<HttpClient> _http;
    std::optional<QHostAddress> _pinned;
    bool _networkUp = true;
    Subscription _connectivitySub;
    std::optional<Completer<>> _wakeSignal;
    bool _skipBackoff = false;
    std::unique_ptr<Timer> _ticker;
    bool _running = false;
    bool _stopped = false;
    bool _started = false;
    bool _connected = false;
    std::optional<TimePoint> _connectedAt;
    // Every line about a connection attempt goes through it.
    ReconnectStorm _storm{[this](LogEvent event) { _say(std::move(event)); }};
    int _reconnects = 0;
    // Frames the assembler has passed on to the queue, over all connections.
    std::uint64_t _stationFrames = 0;
    int _losslessJoins = 0;
    int _gapJoins = 0;
    double _silenceSeconds = 0;
    std::optional<Codec> _codec;
    // The title at the player.
    std::optional<QString> _title;
    bool _paused = false;
    // The listener's own delay: what their pauses and moves back put between them and where the
    // radio would be without them, less the forward jumps; never more than the audio ahead of
    // them. The reserve is what is ahead beyond it.
    double _delay = 0;
    // While paused: the pause is counted into `_delay` up to here.
    TimePoint _pauseCountedTo;
    bool _saidPausedPast = false;
    std::optional<QString> _stationName;
    Completer<QUrl> _ready;
    Broadcast<EngineStats> _statsOut;
    Broadcast<LogEvent> _logOut;
    int _publishCount = 0;
    std::vector<SongCapture> _captures;
    std::optional<PlayedRecording> _recording;
    double _everySongOverlap = 0;
    SinkForSong _everySong;
    // The run's first title: the song on the air when it began, never whole.
    std::optional<std::uint64_t> _firstMarkFrame;
};

}  // namespace orvanta
