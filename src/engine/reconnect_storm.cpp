#include "engine/reconnect_storm.h"

#include <utility>

namespace orvanta {

namespace {

using namespace std::chrono_literals;

// A connection with audio that ends before this drops again at once: the server is going away,
// not back. Longer than the 5 s no-data limit, so a burst followed by silence counts too.
constexpr Millis holdsAfter = 10s;
// The first quick drops of a run are told line by line and the first is a drop like any other:
// a connection may break early once for reasons of its own.
constexpr int toldInFull = 2;
constexpr Millis tellEvery = 60s;

}  // namespace

void ReconnectStorm::connected(TimePoint at) {
    _connectedAt = at;
    _holding = _drops >= toldInFull;
}

void ReconnectStorm::say(LogEvent event) {
    if (_holding) {
        _lines.push_back(std::move(event));
        return;
    }
    // A line of an attempt that reached no station: the run is over before it.
    if (!_connectedAt)
        _endRun();
    _say(std::move(event));
}

void ReconnectStorm::stillOpen(TimePoint now) {
    if (_holding && _held(now))
        _endRun();
}

bool ReconnectStorm::ended(bool audio, TimePoint now) {
    const bool quickDrop = audio && _connectedAt && !_held(now);
    if (quickDrop) {
        ++_drops;
        _lines.clear();
        _holding = false;
        if (_drops > toldInFull && (!_toldAt || now - *_toldAt >= tellEvery)) {
            _tell();
            _toldAt = now;
        }
    } else {
        _endRun();
    }
    _connectedAt.reset();
    return quickDrop && _drops >= 2;
}

bool ReconnectStorm::_held(TimePoint now) const {
    return now - *_connectedAt >= holdsAfter;
}

void ReconnectStorm::_tell() {
    _say({LogCode::droppedAgain, {QString::number(_drops)}});
    _told = _drops;
}

void ReconnectStorm::_endRun() {
    if (_drops > toldInFull && _drops > _told)
        _tell();
    _drops = 0;
    _told = 0;
    _toldAt.reset();
    _holding = false;
    for (LogEvent& line : std::exchange(_lines, {}))
        _say(std::move(line));
}

}  // namespace orvanta
