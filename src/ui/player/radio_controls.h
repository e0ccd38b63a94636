#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace orvanta {

class RadioHandler;
class StationStore;

// The handler's operations as QML calls them: each starts the operation and returns at once;
// what it changes reaches the screens through the handler's properties.
class RadioControls : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RadioControls)
    QML_UNCREATABLE("the controls are the App's")

public:
    RadioControls(RadioHandler& handler, StationStore& store, QObject* parent = nullptr);

    // The station with `id`; nothing when the list no longer holds it.
    Q_INVOKABLE void playStation(const QString& id);
    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void back15();
    Q_INVOKABLE void toLive();
    Q_INVOKABLE void skipToNext();
    Q_INVOKABLE void skipToPrevious();
    Q_INVOKABLE void startSleepTimer(int minutes);
    Q_INVOKABLE void cancelSleepTimer();
    Q_INVOKABLE void snoozeAlarm();

private:
    RadioHandler& _handler;
    StationStore& _store;
};

}  // namespace orvanta
