pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A time of day on the 24-hour clock, as an hour and a minute box at the right; each box
// reports its new value at once. Arrows, wheel, the +/- buttons and typing all set a box.
Control {
    id: row

    property string title
    property int hour
    property int minute

    signal hourChosen(int hour)
    signal minuteChosen(int minute)

    readonly property var colors: App.appearance.colors

    // A two-digit number box with a flat frame and flat +/- buttons, drawn here since the
    // style's need layers the software renderer leaves out.
    component TimeBox: SpinBox {
        id: box

        editable: true
        implicitWidth: 128
        implicitHeight: 48
        leftPadding: 40
        rightPadding: 40
        textFromValue: value => String(value).padStart(2, "0")
        valueFromText: text => parseInt(text, 10)
        validator: IntValidator {
            bottom: box.from
            top: box.to
        }

        contentItem: TextInput {
            text: box.displayText
            font.pixelSize: 16
            color: row.colors.onSurface
            selectionColor: row.colors.primary
            selectedTextColor: row.colors.onPrimary
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            readOnly: !box.editable
            validator: box.validator
            inputMethodHints: Qt.ImhDigitsOnly
        }

        down.indicator: Icon {
            x: 8
            height: box.height
            name: "remove"
            color: box.down.pressed ? row.colors.primary : row.colors.onSurfaceVariant
        }

        up.indicator: Icon {
            x: box.width - width - 8
            height: box.height
            name: "add"
            color: box.up.pressed ? row.colors.primary : row.colors.onSurfaceVariant
        }

        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? row.colors.primary : row.colors.outline
        }
    }

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8

    contentItem: RowLayout {
        spacing: 8

        SettingsRowText {
            Layout.fillWidth: true
            title: row.title
        }

        TimeBox {
            objectName: "hourBox"
            from: 0
            to: 23
            value: row.hour
            Accessible.name: qsTr("Hour")
            onValueModified: row.hourChosen(value)
        }

        Label {
            text: ":"
            font.pixelSize: 16
            color: row.colors.onSurface
        }

        TimeBox {
            objectName: "minuteBox"
            from: 0
            to: 59
            value: row.minute
            Accessible.name: qsTr("Minute")
            onValueModified: row.minuteChosen(value)
        }
    }
}
