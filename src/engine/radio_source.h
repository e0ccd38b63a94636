#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>

#include "engine/engine_stats.h"
#include "platform/broadcast.h"

namespace orvanta {

// A playback source: created for one playback of one station, started once, stopped once.
// The controller subscribes to stats() and log() before start(), hands the player the URL that
// start() yields, reports the player's position every 250 ms, and discards the source after stop().
// Nothing is published after stop() has finished: both streams are closed at its end.
class RadioSource {
public:
    virtual ~RadioSource() = default;

    // The URL the audio player is to load. Fails with StoppedError when stop() came first.
    virtual QCoro::Task<QUrl> start() = 0;
    // Tears the source down; a second call does nothing.
    virtual QCoro::Task<> stop() = 0;

    virtual Broadcast<EngineStats>& stats() = 0;
    // Bare log texts; each is also written to standard output with the prefix "[engine] ".
    virtual Broadcast<QString>& log() = 0;

    // Seconds of audio ahead of the listener.
    virtual double reserve() const = 0;
    virtual void updatePlayer(std::chrono::milliseconds position) = 0;
};

}  // namespace orvanta
