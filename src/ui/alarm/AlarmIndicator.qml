import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The app bar's sign of a set alarm: the alarm icon and its time, or the end of a snooze. It is
// there only while an alarm is set; a click leads to the alarm's settings.
AbstractButton {
    id: indicator

    readonly property AppSettings settings: App.settings
    readonly property string snoozedUntil: App.player.snoozedUntil
    readonly property bool snoozed: snoozedUntil !== ""
    // An alarm that will ring: switched on for at least one day, or snoozed.
    readonly property bool alarmSet: snoozed || (settings.alarmOn && settings.alarmDays.length > 0)
    readonly property string time: snoozed ? snoozedUntil
                                           : _twoDigits(settings.alarmHour) + ":"
                                             + _twoDigits(settings.alarmMinute)
    readonly property var colors: App.appearance.colors

    function _twoDigits(number) {
        return String(number).padStart(2, "0")
    }

    visible: alarmSet
    text: snoozed ? qsTr("Snoozed until %1").arg(time) : time
    focusPolicy: Qt.StrongFocus
    implicitHeight: 48
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.Button
    Accessible.name: snoozed ? qsTr("Alarm snoozed until %1").arg(time)
                             : qsTr("Alarm at %1").arg(time)
    Accessible.description: qsTr("Alarm settings")
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Alarm settings")
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        implicitHeight: 40
        y: (parent.height - height) / 2
        height: 40
        radius: 20
        color: "transparent"

        StateLayer {
            tone: indicator.colors.onSurfaceVariant
        }
    }

    contentItem: RowLayout {
        id: content

        spacing: 6

        Icon {
            name: indicator.snoozed ? "snooze" : "alarm"
            size: 20
            color: indicator.colors.onSurfaceVariant
        }
        Label {
            objectName: "alarmText"
            text: indicator.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: indicator.colors.onSurfaceVariant
        }
    }
}
