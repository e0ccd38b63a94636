#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

namespace orvanta {

// Whether the desktop prefers a dark theme, as the freedesktop appearance portal says. The value
// is asked for once without waiting (start-up never stalls on a slow or missing portal; a late
// answer still applies) and then followed through the portal's change signal. Light when there
// is no bus, no portal or no preference.
class SystemColorScheme final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    explicit SystemColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    bool dark() const { return _dark; }

signals:
    void darkChanged();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void apply(QVariant colorScheme);

    QDBusConnection _bus;
    bool _dark = false;
};

}  // namespace orvanta
