import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// One catalog hit: logo, name and subtitle, a button that listens to it, and at its end progress
// while its link is checked, a check mark when it is in the list, else an add button. Tapping the tile adds the
// station as the button does, and only when the button is there.
FocusScope {
    id: tile

    property string name
    property string subtitle
    property string favicon
    // "none", "adding", "added" or "inList".
    property string tileState

    readonly property bool addable: tileState === "none"
    readonly property var colors: App.appearance.colors

    signal addRequested
    signal listenRequested

    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tapArea.containsMouse && tile.addable ? tile.colors.surfaceContainer : "transparent"
    }

    MouseArea {
        id: tapArea

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: tile.addable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (tile.addable) tile.addRequested()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 16

        StationLogo {
            url: tile.favicon
            size: 40
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "nameLabel"
                Layout.fillWidth: true
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                color: tile.colors.onSurface
            }
            Label {
                objectName: "subtitleLabel"
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                color: tile.colors.onSurfaceVariant
            }
        }

        // Plays the station as it is, without adding it.
        IconButton {
            objectName: "listenButton"
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Listen")
            Accessible.description: tile.name
            ToolTip.text: qsTr("Listen")
            ToolTip.visible: hovered || visualFocus
            ToolTip.delay: 500
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: tile.listenRequested()
            glyph.name: "play_circle_outline"
            glyph.color: tile.colors.onSurfaceVariant
        }

        Item {
            implicitWidth: 48
            implicitHeight: 48

            BusyIndicator {
                objectName: "adding"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: tile.tileState === "adding"
                running: visible
                Accessible.name: qsTr("Checking the link…")
            }

            ToolButton {
                objectName: "inListMark"
                anchors.fill: parent
                visible: tile.tileState === "added" || tile.tileState === "inList"
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Already in your list")
                Accessible.description: tile.name
                ToolTip.text: qsTr("Already in your list")
                ToolTip.visible: hovered || visualFocus
                ToolTip.delay: 500
                contentItem: Icon {
                    name: "check_circle"
                    color: tile.colors.primary
                }
            }

            ToolButton {
                objectName: "addButton"
                anchors.fill: parent
                visible: tile.addable
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Add")
                Accessible.description: tile.name
                ToolTip.text: qsTr("Add")
                ToolTip.visible: hovered || visualFocus
                ToolTip.delay: 500
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: tile.addRequested()
                contentItem: Icon {
                    name: "add_circle_outline"
                    color: tile.colors.onSurfaceVariant
                }
            }
        }
    }
}
