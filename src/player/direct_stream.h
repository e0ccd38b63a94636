#pragma once

#include <QUrl>
#include <memory>

#include "engine/radio_source.h"
#include "platform/clock.h"

namespace orvanta {

// The source of an HLS station: the player opens the station's playlist itself. It does no
// network work; it hands out the URL, keeps what the handler's supervision reports about the
// player, and publishes that twice a second. Recovery (reloading the player) is the handler's.
class DirectStream final : public RadioSource, public PlaylistSource {
public:
    DirectStream(Clock& clock, QUrl url);

    // Starts the statistics and completes at once with the station URL.
    QCoro::Task<QUrl> start() override;
    QCoro::Task<> stop() override;
    Broadcast<EngineStats>& stats() override { return _stats; }
    Broadcast<LogEvent>& log() override { return _log; }
    double reserve() const override { return 0; }
    void updatePlayer(std::chrono::milliseconds) override {}
    // The player's end of a live playlist is a stall, which the reload loop handles.
    bool endless() const override { return false; }
    void dropExcess() override {}
    PlaylistSource* playlist() override { return this; }

    const QUrl& url() const override { return _url; }
    bool isPlaying() const override { return _playing; }
    void say(const LogEvent& event) override;
    void playerState(bool readyAndPlaying) override;
    void beginReloadPass() override;
    ReloadLoop& reloadLoop() override { return _reloadLoop; }

private:
    void _publish();

    Clock& _clock;
    QUrl _url;
    bool _playing = false;
    bool _playedOnce = false;
    int _reloads = 0;
    ReloadLoop _reloadLoop;
    std::unique_ptr<Timer> _publishTimer;
    Broadcast<EngineStats> _stats;
    Broadcast<LogEvent> _log;
};

}  // namespace orvanta
