#pragma once

#include <QByteArray>
#include <memory>

#include "engine/radio_source.h"
#include "platform/clock.h"
#include "platform/stream_server.h"

namespace orvanta {

// The built-in alarm tone as a source: two short beeps a second, as 16-bit mono WAV made here and
// served from the loopback endpoint, because the player loads only http and https. The audio
// goes out 2 s ahead of the player and is made as it is needed, so it never runs short and the
// controller has nothing to steer.
class AlarmTone final : public RadioSource {
public:
    static constexpr int sampleRate = 22050;

    AlarmTone(std::shared_ptr<Clock> clock, std::unique_ptr<StreamServer> server);
    ~AlarmTone() override;

    // The WAV head of an endless stream, and one second of the tone in its samples.
    static QByteArray wavHead();
    static const QByteArray& cycle();

    QCoro::Task<QUrl> start() override;
    QCoro::Task<> stop() override;
    Broadcast<EngineStats>& stats() override { return _stats; }
    Broadcast<LogEvent>& log() override { return _log; }
    double reserve() const override;
    void updatePlayer(std::chrono::milliseconds) override {}
    bool endless() const override { return true; }
    void dropExcess() override {}

private:
    void _onPlayerRequest(StreamRequest request);
    void _feed();

    std::shared_ptr<Clock> _clock;
    std::unique_ptr<StreamServer> _server;
    std::shared_ptr<StreamResponse> _response;
    std::unique_ptr<Timer> _feeder;
    TimePoint _connectedAt;
    qint64 _sentBytes = 0;
    bool _stopped = false;
    Broadcast<EngineStats> _stats;
    Broadcast<LogEvent> _log;
};

}  // namespace orvanta
