#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace orvanta::testing {

// The desktop's tray as far as a program sees it on the session bus: the watcher with which
// tray icons (StatusNotifierItems) register, with a host registered, on `bus`.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit StatusNotifierWatcher(QDBusConnection bus) : _bus(std::move(bus)) {
        _bus.registerObject("/StatusNotifierWatcher", this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportAllSignals);
        _bus.registerService("org.kde.StatusNotifierWatcher");
    }
    ~StatusNotifierWatcher() override {
        _bus.unregisterService("org.kde.StatusNotifierWatcher");
        _bus.unregisterObject("/StatusNotifierWatcher");
    }

    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    // The bus names of the icons registered so far.
    QStringList items() const { return _items; }

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        _items << service;
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QDBusConnection _bus;
    QStringList _items;
};

}  // namespace orvanta::testing
