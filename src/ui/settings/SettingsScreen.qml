import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Every setting that has a control, each written the moment it is chosen; the rows show what
// the settings hold, so a change from anywhere shows here at once.
Page {
    id: screen

    readonly property var colors: App.appearance.colors
    readonly property AppSettings settings: App.settings
    // Opened from the alarm's sign in the app bar: the alarm section is scrolled into view.
    property bool showAlarm

    function back() {
        StackView.view.pop();
    }

    function _revealAlarm() {
        const page = scroll.contentItem as Flickable;
        page.contentY = Math.max(0, Math.min(alarmHeading.y, page.contentHeight - page.height));
    }

    StackView.onActivated: if (showAlarm) _revealAlarm()

    title: qsTr("Settings")
    background: Rectangle {
        color: screen.colors.background
    }

    Shortcut {
        sequence: "Esc"
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.back()
    }

    header: ScreenAppBar {
        title: screen.title
        onBackRequested: screen.back()
    }

    ScrollView {
        id: scroll

        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: availableWidth

        // Rows keep a readable width in a wide window.
        ColumnLayout {
            width: Math.min(scroll.availableWidth, 720)
            x: (scroll.availableWidth - width) / 2
            spacing: 0

            SettingsHeading {
                text: qsTr("Playback")
            }

            SettingsChoiceRow {
                objectName: "reserveRow"
                title: qsTr("Reserve")
                explanation: qsTr("The radio plays this far behind live, so short internet dropouts do not cut the sound. Counts from the next station start.")
                choices: [...screen.settings.reserveChoices].map(
                             seconds => seconds === 0 ? qsTr("Off") : qsTr("%Ln s", "", seconds))
                current: [...screen.settings.reserveChoices].indexOf(screen.settings.reserveTarget)
                onChosen: index => screen.settings.reserveTarget = screen.settings.reserveChoices[index]
            }

            SettingsSwitchRow {
                objectName: "refillRow"
                text: qsTr("2% slower to refill")
                explanation: qsTr("After a dropout the radio plays 2% slower until the reserve is full again. You cannot hear it.")
                checked: screen.settings.refill
                onToggled: screen.settings.refill = checked
            }

            SettingsChoiceRow {
                id: timeShiftRow

                // The offered lengths, and the held one when it was set to another.
                readonly property var minutes: {
                    const offered = [0, 5, 10, 20, 30];
                    const held = screen.settings.timeShiftMinutes;
                    return offered.indexOf(held) < 0 ? offered.concat([held]).sort((a, b) => a - b)
                                                     : offered;
                }

                objectName: "timeShiftRow"
                title: qsTr("Time-shift")
                explanation: qsTr("Keeps this much of the station behind you, for pause and back 15 seconds. Counts from the next station start.")
                choices: minutes.map(m => m === 0 ? qsTr("Off") : qsTr("%1 min").arg(m))
                current: minutes.indexOf(screen.settings.timeShiftMinutes)
                onChosen: index => screen.settings.timeShiftMinutes = timeShiftRow.minutes[index]
            }

            SettingsFolderRow {
                objectName: "recordingsFolderRow"
            }

            SettingsChoiceRow {
                objectName: "songOverlapRow"
                title: qsTr("Extra audio around a saved song")
                explanation: qsTr("Title changes are not always exact: this much more is saved before and after a song.")
                choices: Array.from({ length: 6 }, (_, s) => s === 0 ? qsTr("Off") : qsTr("%Ln s", "", s))
                current: screen.settings.songOverlapSeconds
                onChosen: index => screen.settings.songOverlapSeconds = index
            }

            SettingsSwitchRow {
                objectName: "showReserveRow"
                text: qsTr("Show the reserve")
                explanation: qsTr("The “Reserve 28 s” label on the player bar")
                checked: screen.settings.showReserve
                onToggled: screen.settings.showReserve = checked
            }

            SettingsHeading {
                text: qsTr("Appearance")
            }

            // Set by position: system, bs, en. Each language is named in its own words, in both
            // interface languages.
            SettingsChoiceRow {
                objectName: "languageRow"
                title: qsTr("Language")
                choices: [qsTr("Same as the system"), qsTr("Bosanski"), qsTr("English")]
                current: screen.settings.language
                onChosen: index => screen.settings.language = index
            }

            // Set by position: system, light, dark.
            SettingsChoiceRow {
                objectName: "themeRow"
                title: qsTr("Theme")
                choices: [qsTr("Same as the system"), qsTr("Light"), qsTr("Dark")]
                current: screen.settings.theme
                onChosen: index => screen.settings.theme = index
            }

            SettingsHeading {
                text: qsTr("Extras")
            }

            SettingsSwitchRow {
                objectName: "sleepTimerRow"
                text: qsTr("Sleep timer")
                explanation: qsTr("A button on the main screen: the radio stops by itself after the time you choose")
                checked: screen.settings.sleepTimer
                onToggled: screen.settings.sleepTimer = checked
            }

            SettingsSwitchRow {
                objectName: "trayIconRow"
                text: qsTr("Keep playing in the tray")
                explanation: qsTr("Closing the window leaves the radio on; the icon in the tray brings the window back")
                checked: screen.settings.trayIcon
                onToggled: screen.settings.trayIcon = checked
            }

            SettingsSwitchRow {
                objectName: "notifyTitlesRow"
                text: qsTr("Notify new songs")
                explanation: qsTr("While the window is in the background, the desktop shows each new song")
                checked: screen.settings.notifyTitles
                onToggled: screen.settings.notifyTitles = checked
            }

            SettingsHeading {
                id: alarmHeading

                objectName: "alarmHeading"
                text: qsTr("Alarm")
            }

            SettingsSwitchRow {
                objectName: "alarmOnRow"
                text: qsTr("Wake me with the radio")
                explanation: qsTr("At the time and on the days below, the alarm plays its station, or a built-in tone when the station does not answer")
                checked: screen.settings.alarmOn
                onToggled: screen.settings.alarmOn = checked
            }

            SettingsTimeRow {
                objectName: "alarmTimeRow"
                title: qsTr("Time")
                hour: screen.settings.alarmHour
                minute: screen.settings.alarmMinute
                onHourChosen: hour => screen.settings.alarmHour = hour
                onMinuteChosen: minute => screen.settings.alarmMinute = minute
            }

            SettingsDaysRow {
                objectName: "alarmDaysRow"
                title: qsTr("Days")
                days: screen.settings.alarmDays
                onChosen: days => screen.settings.alarmDays = days
            }

            // The first choice stores no station: the alarm then plays the last station played,
            // else the first of the list.
            SettingsChoiceRow {
                objectName: "alarmStationRow"
                title: qsTr("Station")
                choices: [qsTr("The last one played"), ...App.stations.names]
                current: {
                    App.stations.ids  // a change of the list can move the choice too
                    return App.stations.choiceOf(screen.settings.alarmStation)
                }
                onChosen: index => screen.settings.alarmStation = App.stations.idOfChoice(index)
            }

            Item {
                implicitHeight: 24
            }
        }
    }
}
