#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace orvanta {

// The statistics card's texts for QML: given a snapshot (an EngineStats, or nothing) and the
// playback speed, the headline, the "filling" line (empty when not shown) and the rows, each a
// map of "label" and "value". Follows language changes.
class StatsCardView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant stats READ stats WRITE setStats NOTIFY inputChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY inputChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString filling READ filling NOTIFY textsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY textsChanged)

public:
    explicit StatsCardView(QObject* parent = nullptr);

    QVariant stats() const { return _stats; }
    void setStats(const QVariant& stats);
    double speed() const { return _speed; }
    void setSpeed(double speed);

    QString headline() const { return _headline; }
    QString filling() const { return _filling; }
    QVariantList rows() const { return _rows; }

signals:
    void inputChanged();
    void textsChanged();

private:
    void _update();

    QVariant _stats;
    double _speed = 1.0;
    QString _headline;
    QString _filling;
    QVariantList _rows;
};

}  // namespace orvanta
