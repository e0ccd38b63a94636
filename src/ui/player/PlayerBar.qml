import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The player as a one-row bar at the bottom of a narrow window: station, status and song at the
// left, the buttons and the volume at the right, the song history and the time-shift controls
// below them. Tapping the bar outside the buttons opens the connection
// details on top of `stack`.
Rectangle {
    id: bar

    property StackView stack

    readonly property var colors: App.appearance.colors

    // By URL: the screen's types are loaded when it is first opened.
    function openDetails() {
        stack.push(Qt.resolvedUrl("DetailsScreen.qml"));
    }

    implicitHeight: Math.max(texts.implicitHeight, controls.implicitHeight) + 16
    color: colors.surfaceContainerHigh
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Connection details")
    Accessible.onPressAction: openDetails()
    Keys.onReturnPressed: openDetails()
    Keys.onEnterPressed: openDetails()
    Keys.onSpacePressed: openDetails()

    // Below the buttons, so a tap on a button never reaches it.
    MouseArea {
        objectName: "detailsArea"
        anchors.fill: parent
        onClicked: bar.openDetails()
    }

    Rectangle {
        anchors.fill: parent
        visible: bar.activeFocus
        color: "transparent"
        border.width: 2
        border.color: bar.colors.primary
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 8

        ColumnLayout {
            id: texts

            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "stationName"
                Layout.fillWidth: true
                text: App.player.hasStation ? App.player.stationName : qsTr("Orvanta")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                font.weight: Font.Medium
                color: bar.colors.onSurface
            }

            Label {
                objectName: "status"
                Layout.fillWidth: true
                text: App.player.status
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.colors.onSurfaceVariant
            }

            Label {
                objectName: "song"
                Layout.fillWidth: true
                visible: App.player.song !== ""
                text: App.player.song
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.colors.primary
            }
        }

        ColumnLayout {
            id: controls

            spacing: 0

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 0

                PlayerButtons {
                    skipIconSize: 24
                    playIconSize: 32
                }

                VolumeControl {
                    sliderWidth: 72
                }
            }

            // Below the buttons, so the station's name keeps the bar's width.
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 0

                SongHistoryButton {
                    objectName: "songHistoryButton"
                    stack: bar.stack
                }

                RecordingControls {
                    iconSize: 20
                }

                TimeShiftControls {
                    iconSize: 20
                }
            }
        }
    }
}
