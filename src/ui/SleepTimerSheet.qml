import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The sleep timer's length: chosen is a number of minutes, or 0 to turn a running timer off.
// Whether one ran is noted when the sheet opens and kept while it is open.
Sheet {
    id: sheet

    property bool timerWasRunning

    readonly property var _colors: App.appearance.colors

    onAboutToShow: timerWasRunning = App.handler.sleepUntil !== undefined

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            objectName: "sleepHeading"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: qsTr("Sleep timer")
            font.pixelSize: 22
            wrapMode: Text.Wrap
            color: sheet._colors.onSurface
        }

        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 8

            Repeater {
                model: [15, 30, 45, 60, 90]

                Button {
                    required property int modelData

                    objectName: "chip" + modelData
                    focus: modelData === 15
                    text: qsTr("%Ln min", "", modelData)
                    // The label as written: Material buttons would print it in capitals.
                    font.capitalization: Font.MixedCase
                    flat: true
                    Material.foreground: sheet._colors.onSurfaceVariant
                    Accessible.name: text
                    onClicked: sheet.choose(modelData)

                    background: Rectangle {
                        implicitHeight: 32
                        implicitWidth: 64
                        y: (parent.height - height) / 2
                        height: 32
                        radius: 8
                        color: parent.down ? sheet._colors.surfaceContainerHighest
                                           : parent.hovered ? sheet._colors.surfaceContainerHigh
                                                            : "transparent"
                        border.width: parent.activeFocus ? 2 : 1
                        border.color: parent.activeFocus ? sheet._colors.primary
                                                         : sheet._colors.outline
                    }
                }
            }
        }

        SheetEntry {
            objectName: "timerOffEntry"
            Layout.fillWidth: true
            visible: sheet.timerWasRunning
            iconName: "timer_off"
            text: qsTr("Turn the timer off")
            onClicked: sheet.choose(0)
        }
    }
}
