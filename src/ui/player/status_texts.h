#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "engine/engine_stats.h"
#include "platform/errors.h"

namespace orvanta {

// The one-line state of a source: connecting (with the failure that keeps it from connecting),
// playing, on the reserve, lost, live.
QString statusText(const std::optional<EngineStats>& stats, bool showReserve,
                   const std::optional<Failure>& failure = std::nullopt);

// Whether the source's audio reaches the listener: started, and live or playing from what is
// ahead of the listener (the reserve and their delay).
bool audible(const std::optional<EngineStats>& stats);

// The player's status line: "Not playing" while off, "Paused" while the listener paused, "No
// sound" while the player finds no sound output, else the source's status, followed by the
// minutes to the sleep timer's end while one runs.
QString playerStatus(bool playing, bool paused, const std::optional<EngineStats>& stats,
                     bool showReserve, const std::optional<Failure>& failure,
                     const std::optional<QDateTime>& sleepUntil, const QDateTime& now,
                     bool soundOutputMissing = false);

// Whole minutes shown until `until`: the whole seconds left, divided by 60 and rounded up, at
// least 1 (also when the time has passed).
int sleepMinutes(const QDateTime& now, const QDateTime& until);

}  // namespace orvanta
