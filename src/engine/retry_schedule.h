#pragma once

#include <functional>
#include <optional>

#include "platform/clock.h"

namespace orvanta {

// How long the connection loop waits before it tries the station again.
//
// The waits grow 0, 1, 2, 4, 8, 10 s with the failed attempts in a row: those that brought no
// audio, and connections that dropped again within seconds right after another did. For the
// first 10 s after a drop, an attempt that lost the server (could not connect at all: refused,
// reset, timed out, no route; or dropped again at once) is followed by another after half a
// second (±20 %), so a server back after a short restart is heard again before the player's
// reserve runs dry; the growing waits then go on from 1 s. An HTTP answer, even an error, shows
// the server is up and keeps the growing waits. At most 25 attempts are made in the first
// minute after a drop; when they ran out, the longest wait follows the minute.
class RetrySchedule {
public:
    // `pick` chooses a uniform index in [0, count), as EngineServices::pick does.
    explicit RetrySchedule(std::function<qsizetype(qsizetype)> pick) : _pick(std::move(pick)) {}

    // The wait after an attempt ended at `now`. `failures` counts the failed attempts in a row
    // (0 when this one brought audio and is no failure, which marks a drop); `serverLost` says
    // that this one got no answer from the server at all, or lost it again within seconds.
    Millis next(int failures, bool serverLost, TimePoint now);

private:
    Millis _quickWait() const;

    std::function<qsizetype(qsizetype)> _pick;
    std::optional<TimePoint> _droppedAt;
    int _attemptsSinceDrop = 0;
    int _quickWaits = 0;   // since the drop
    bool _capped = false;  // the first minute's attempts ran out
};

}  // namespace orvanta
