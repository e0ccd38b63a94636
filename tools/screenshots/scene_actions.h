#pragma once

#include <QObject>

class QQuickWindow;

namespace orvanta {

// Scenes that no control of the window opens: the ringing alarm, which the alarm service starts,
// and a screen scrolled to its end. A child of the window named "shooter", so that scenes.h can
// name it as an opener.
class SceneActions : public QObject {
    Q_OBJECT

public:
    explicit SceneActions(QQuickWindow& window);

    // Rings the alarm with its station, ending a ring that is on first.
    Q_INVOKABLE void ringAlarm();
    // Rings the alarm with the built-in tone, as when the station does not answer.
    Q_INVOKABLE void ringAlarmTone();
    // Plays the list's last station, whose link (a closed port of this machine) refuses every
    // attempt: the player connecting and saying why.
    Q_INVOKABLE void playUnreachable();
    // Opens the settings screen and scrolls it to its last section.
    Q_INVOKABLE void openSettingsAtEnd();
    // The same, with the alarm station list open.
    Q_INVOKABLE void openAlarmStationList();
    // Starts a sleep timer and opens its sheet, which then offers to turn it off.
    Q_INVOKABLE void openSleepSheetWithTimer();
    // Opens the delete question and moves the keyboard's focus on from Cancel with Tab.
    Q_INVOKABLE void openDeleteWithFocus();
    // Opens the song history with the notice of a song saved only in part, its title long.
    Q_INVOKABLE void announceSongSavedInPart();

private:
    void _ring(bool tone);
    void _open(const char* name);

    QQuickWindow& _window;
};

}  // namespace orvanta
