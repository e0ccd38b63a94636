#pragma once

#include <functional>
#include <optional>

#include "platform/clock.h"

namespace orvanta {

// How long the connection loop waits before it tries the station again.
//
// The waits grow 0, 1, 2, 4, 8, 10 s with the attempts in a row that brought no audio. For the
// first 10 s after a connection with audio dropped, an attempt that could not connect at all
// (refused, reset, timed out, no route) is followed by another after half a second (±20 %), so
// a server back after a short restart is heard again before the player's reserve runs dry; the
// growing waits then go on from 1 s. An HTTP answer, even an error, shows the server is up and
// keeps the growing waits. At most 25 attempts are made in the first minute after a drop.
class RetrySchedule {
public:
    // `pick` chooses a uniform index in [0, count), as EngineServices::pick does.
    explicit RetrySchedule(std::function<qsizetype(qsizetype)> pick) : _pick(std::move(pick)) {}

    // The wait after an attempt ended at `now`. `failures` counts the attempts in a row without
    // audio (0 when this one brought audio, which marks a drop); `connectFailed` says that this
    // one got no answer from the server at all.
    Millis next(int failures, bool connectFailed, TimePoint now);

private:
    Millis _quickWait() const;

    std::function<qsizetype(qsizetype)> _pick;
    std::optional<TimePoint> _droppedAt;
    int _attemptsSinceDrop = 0;
    int _quickWaits = 0;  // since the drop
};

}  // namespace orvanta
