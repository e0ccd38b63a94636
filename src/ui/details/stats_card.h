#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "engine/engine_stats.h"

namespace orvanta {

// What the statistics card shows, in order: the headline, the "filling" line while the source
// has not started, then (label, value) rows. Without a snapshot only the headline, "Not playing".
struct StatsCardText {
    QString headline;
    std::optional<QString> filling;
    QList<QPair<QString, QString>> rows;
};

StatsCardText statsCardText(const std::optional<EngineStats>& stats, double speed);

}  // namespace orvanta
