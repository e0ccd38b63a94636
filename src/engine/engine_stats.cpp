/*
 * Compares two snapshots field by field.
 */
#include "engine/engine_stats.h"

namespace orvanta {

// A field added to Fields must be added here as well, or snapshots that differ only in it count as
// equal. The doubles are compared exactly, without a tolerance.
bool EngineStats::operator==(const EngineStats& other) const {
    const auto& a = _f;
    const auto& b = other._f;
    return a.reserveSeconds == b.reserveSeconds && a.connected == b.connected &&
           a.started == b.started && a.reconnects == b.reconnects &&
           a.losslessJoins == b.losslessJoins && a.gapJoins == b.gapJoins &&
           a.silenceSeconds == b.silenceSeconds && a.codec == b.codec && a.title == b.title &&
           a.stationName == b.stationName && a.direct == b.direct &&
           a.historySeconds == b.historySeconds && a.behindLiveSeconds == b.behindLiveSeconds;
}

}  // namespace orvanta
