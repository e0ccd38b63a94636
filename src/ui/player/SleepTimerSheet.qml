pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The sleep timer's length: chosen is a number of minutes, or 0 to turn a running timer off.
// Whether one ran is noted when the sheet opens and kept while it is open. Besides the usual
// lengths the listener may type one of their own.
Sheet {
    id: sheet

    property bool timerWasRunning

    readonly property var _colors: App.appearance.colors

    function _chooseOwn() {
        if (minutesField.acceptableInput)
            choose(parseInt(minutesField.text, 10))
    }

    onAboutToShow: {
        timerWasRunning = App.player.sleepTimerRunning
        minutesField.text = ""
    }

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
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: sheet.choose(modelData)

                    background: Rectangle {
                        implicitHeight: 32
                        implicitWidth: 64
                        y: (parent.height - height) / 2
                        height: 32
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: sheet._colors.outline

                        StateLayer {
                            tone: sheet._colors.onSurfaceVariant
                        }
                    }
                }
            }
        }

        // A length of the listener's own, in whole minutes.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 8

            DialogField {
                id: minutesField

                objectName: "minutesField"
                Layout.fillWidth: true
                Layout.maximumWidth: 280
                label: qsTr("Minutes of your own (1–600)")
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator {
                    bottom: 1
                    top: 600
                }
                onAccepted: sheet._chooseOwn()
            }

            DialogButton {
                objectName: "ownLengthButton"
                Layout.alignment: Qt.AlignBottom
                text: qsTr("Start")
                enabled: minutesField.acceptableInput
                onClicked: sheet._chooseOwn()
            }

            Item {
                Layout.fillWidth: true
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
