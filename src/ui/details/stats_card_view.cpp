/*
 * Keeps the card's texts in step with three inputs: the snapshot, the speed and the language. Each
 * of them ends in _update, which rebuilds all the texts and emits textsChanged only when one
 * differs, so bindings are not evaluated again for a snapshot that reads the same.
 */
#include "ui/details/stats_card_view.h"

#include "engine/engine_stats.h"
#include "ui/details/stats_card.h"
#include "ui/shared/language_change.h"

namespace orvanta {

StatsCardView::StatsCardView(QObject* parent) : QObject(parent) {
    onLanguageChange(*this, [this] { _update(); });
    _update();
}

void StatsCardView::setStats(const QVariant& stats) {
    _stats = stats;
    emit inputChanged();
    _update();
}

void StatsCardView::setSpeed(double speed) {
    if (speed == _speed)
        return;
    _speed = speed;
    emit inputChanged();
    _update();
}

void StatsCardView::_update() {
    std::optional<EngineStats> stats;
    // An empty QVariant leaves stats unset, which gives the "Not playing" card.
    if (_stats.canConvert<EngineStats>())
        stats = _stats.value<EngineStats>();
    const StatsCardText text = statsCardText(stats, _speed);
    QVariantList rows;
    for (const auto& [label, value] : text.rows)
        rows.append(
            QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    if (text.headline == _headline && text.filling.value_or(QString()) == _filling && rows == _rows)
        return;
    _headline = text.headline;
    _filling = text.filling.value_or(QString());
    _rows = std::move(rows);
    emit textsChanged();
}

}  // namespace orvanta
