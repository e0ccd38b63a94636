/*
 * Passes the screens' commands on to the handler; operations handed to `detach` are started
 * without waiting for their outcome, while pausing, moving back, going live and the sleep timer
 * are plain calls.
 */
#include "ui/player/radio_controls.h"

#include "platform/detach.h"
#include "player/radio_handler.h"
#include "stations/station_store.h"

namespace orvanta {

RadioControls::RadioControls(RadioHandler& handler, StationStore& store, QObject* parent)
    : QObject(parent), _handler(handler), _store(store) {}

// The station is looked up at each call, so the handler gets the store's present entry, not the
// one a screen showed earlier.
void RadioControls::playStation(const QString& id) {
    if (auto station = _store.byId(id))
        detach(_handler.playStation(*station));
}

void RadioControls::play() {
    detach(_handler.play());
}

void RadioControls::stop() {
    detach(_handler.stop());
}

void RadioControls::pause() {
    _handler.pause();
}

void RadioControls::back15() {
    _handler.back(15);
}

void RadioControls::toLive() {
    _handler.toLive();
}

void RadioControls::skipToNext() {
    detach(_handler.skipToNext());
}

void RadioControls::skipToPrevious() {
    detach(_handler.skipToPrevious());
}

void RadioControls::startSleepTimer(int minutes) {
    _handler.startSleepTimerMinutes(minutes);
}

void RadioControls::cancelSleepTimer() {
    _handler.cancelSleepTimer();
}

void RadioControls::snoozeAlarm() {
    detach(_handler.snoozeAlarm());
}

}  // namespace orvanta
