import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// What the ringing alarm shows: the time, what plays, and the two ways to end it. Ending the
// ringing is the player's business; once it has, the root removes this screen. Esc does
// nothing here: only the two buttons answer the alarm.
FocusScope {
    id: screen

    readonly property var colors: App.appearance.colors
    // Ticks every second while this screen exists, and only then.
    readonly property AlarmRingView view: App.newAlarmRingView(screen)

    Rectangle {
        anchors.fill: parent
        color: screen.colors.surface
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 8

        Item {
            Layout.fillHeight: true
        }

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "alarm"
            size: 48
            color: screen.colors.primary
        }

        Label {
            objectName: "ringTime"
            Layout.alignment: Qt.AlignHCenter
            text: screen.view.time
            textFormat: Text.PlainText
            font.pixelSize: 57
            font.weight: Font.Light
            color: screen.colors.onSurface
        }

        Label {
            objectName: "ringFallback"
            Layout.fillWidth: true
            visible: App.player.alarmFallback
            text: qsTr("The station does not answer; the built-in tone rings.")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: screen.colors.onSurface
        }

        Label {
            objectName: "ringStation"
            Layout.fillWidth: true
            visible: !App.player.alarmFallback
            text: screen.view.station
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 22
            color: screen.colors.onSurface
        }

        Label {
            objectName: "ringDetail"
            Layout.fillWidth: true
            visible: !App.player.alarmFallback
            text: screen.view.detail
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 16
            color: screen.colors.onSurfaceVariant
        }

        Item {
            Layout.fillHeight: true
        }

        AlarmRingButton {
            objectName: "snoozeButton"
            focus: true
            iconName: "snooze"
            text: qsTr("Snooze 10 min")
            onClicked: App.controls.snoozeAlarm()
        }

        AlarmRingButton {
            objectName: "stopAlarmButton"
            Layout.topMargin: 8
            filled: true
            iconName: "alarm_off"
            text: qsTr("Stop")
            onClicked: App.controls.stop()
        }
    }
}
