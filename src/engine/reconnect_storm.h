#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/log_event.h"
#include "platform/clock.h"

namespace orvanta {

// Connections that bring audio and end again within 10 s, one after another: a station that
// answers every connection with a little audio and closes. The first of a run is a drop like any
// other; the connection loop counts each after it as a failed attempt for the waits. The log
// tells the first two line by line and the rest as one line, "Spojeno i ponovo prekinuto, N
// puta" (N so far): when the third has dropped, then at most once a minute, and when the run
// ends. The lines of a connection after the second are held until it has lasted 10 s, or has
// ended another way; those of a quick drop are let go.
class ReconnectStorm {
public:
    explicit ReconnectStorm(std::function<void(LogEvent)> say) : _say(std::move(say)) {}

    // The current attempt has connected at `at`.
    void connected(TimePoint at);
    // A line about the current attempt: said now, or held while its connection may yet be one
    // more quick drop.
    void say(LogEvent event);
    // The current connection is still open at `now`.
    void stillOpen(TimePoint now);
    // The attempt ended at `now`; `audio` says that audio of it reached the queue before the
    // station ended it. True when it was a quick drop after another: a failed attempt.
    bool ended(bool audio, TimePoint now);

private:
    bool _held(TimePoint now) const;
    void _tell();
    // A connection that held, or an attempt that was no quick drop, ends the run.
    void _endRun();

    std::function<void(LogEvent)> _say;
    std::optional<TimePoint> _connectedAt;  // of the current attempt
    bool _holding = false;                  // the current attempt's lines wait in `_lines`
    std::vector<LogEvent> _lines;
    int _drops = 0;  // quick drops in a row
    int _told = 0;   // of them, said in the log
    std::optional<TimePoint> _toldAt;
};

}  // namespace orvanta
