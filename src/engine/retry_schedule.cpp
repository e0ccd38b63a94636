#include "engine/retry_schedule.h"

#include <algorithm>
#include <array>

namespace orvanta {

namespace {

using namespace std::chrono_literals;

constexpr std::array<Millis, 6> growingWaits{0s, 1s, 2s, 4s, 8s, 10s};
constexpr Millis quickWait = 500ms;
constexpr Millis quickJitter = 100ms;  // ±20 % of the quick wait
constexpr Millis quickWindow = 10s;
constexpr Millis capWindow = 60s;
constexpr int capAttempts = 25;

}  // namespace

Millis RetrySchedule::next(int failures, bool serverLost, TimePoint now) {
    if (failures == 0) {
        _droppedAt = now;
        _attemptsSinceDrop = 0;
        _quickWaits = 0;
        _capped = false;
    }
    if (!_droppedAt)
        return growingWaits[std::min<std::size_t>(failures, growingWaits.size() - 1)];
    const Millis sinceDrop = std::chrono::floor<Millis>(now - *_droppedAt);
    Millis wait;
    if (serverLost && sinceDrop < quickWindow) {
        wait = _quickWait();
        ++_quickWaits;
    } else {
        // The quick attempts are no steps of the growing waits: after them the server is given
        // 1 s, not the longest wait at once. A server that used up the first minute's attempts
        // gets the longest.
        const int last = growingWaits.size() - 1;
        const int step = _capped ? last : std::clamp<int>(failures - _quickWaits, 0, last);
        wait = growingWaits[step];
    }
    if (_attemptsSinceDrop >= capAttempts && sinceDrop + wait < capWindow) {
        wait = capWindow - sinceDrop;
        _capped = true;
    }
    ++_attemptsSinceDrop;
    return wait;
}

Millis RetrySchedule::_quickWait() const {
    const qsizetype spread = 2 * quickJitter.count() + 1;
    return quickWait - quickJitter + Millis(_pick(spread));
}

}  // namespace orvanta
