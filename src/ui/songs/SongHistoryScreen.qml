import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The songs heard, newest first, under a heading for each day; each can be copied or searched
// for on the web, and saved while its audio is still kept. Clear empties the history after a
// question.
Page {
    id: screen

    readonly property var colors: App.appearance.colors
    readonly property SongHistoryModel songs: App.newSongHistory(screen)

    function back() {
        StackView.view.pop();
    }

    title: qsTr("Song history")
    background: Rectangle {
        color: screen.colors.background
    }

    Shortcut {
        sequence: "Esc"
        enabled: screen.StackView.status === StackView.Active && !clearDialog.visible
        onActivated: screen.back()
    }

    header: ScreenAppBar {
        title: screen.title
        onBackRequested: screen.back()
    }

    ClearHistoryDialog {
        id: clearDialog

        objectName: "clearDialog"
        onAccepted: screen.songs.clear()
    }

    Label {
        objectName: "emptyText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 400)
        visible: screen.songs.empty
        text: qsTr("No songs yet.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: screen.colors.onSurfaceVariant
    }

    ListView {
        id: list

        objectName: "songList"
        // A readable width in a wide window, centred.
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        visible: !screen.songs.empty
        clip: true
        model: screen.songs
        keyNavigationEnabled: true
        activeFocusOnTab: true

        // The list's parts reach the screen by id: with the file's components bound to it
        // (ComponentBehavior: Bound) Qt 6.4 fails to make the entries ("Component is not ready").
        // qmllint disable unqualified
        header: Item {
            width: list.width
            implicitHeight: clearButton.implicitHeight + 8

            DialogButton {
                id: clearButton

                objectName: "clearButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.top: parent.top
                anchors.topMargin: 8
                text: qsTr("Clear history")
                onClicked: clearDialog.open()
            }
        }

        section.property: "day"
        section.delegate: Label {
            required property string section

            width: list.width
            topPadding: 16
            bottomPadding: 4
            leftPadding: 16
            rightPadding: 16
            text: section
            font.pixelSize: 14
            font.weight: Font.Medium
            color: screen.colors.primary
        }

        delegate: Item {
            id: entry

            required property int index
            required property string title
            required property string station
            required property string time
            required property string day
            required property bool kept

            width: ListView.view.width
            implicitHeight: row.implicitHeight + 8

            RowLayout {
                id: row

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 16
                anchors.rightMargin: 4
                spacing: 12

                Label {
                    text: entry.time
                    font.family: "monospace"
                    color: screen.colors.onSurfaceVariant
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "songTitle"
                        Layout.fillWidth: true
                        text: entry.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        color: screen.colors.onSurface
                    }

                    Label {
                        Layout.fillWidth: true
                        text: entry.station
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        color: screen.colors.onSurfaceVariant
                    }
                }

                IconButton {
                    objectName: "copyButton"
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Copy")
                    ToolTip.text: Accessible.name
                    ToolTip.visible: hovered || visualFocus
                    ToolTip.delay: 500
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: screen.songs.copyTitle(entry.index)
                    glyph.name: "content_copy"
                    glyph.color: screen.colors.onSurfaceVariant
                }

                IconButton {
                    objectName: "searchButton"
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Search the web")
                    ToolTip.text: Accessible.name
                    ToolTip.visible: hovered || visualFocus
                    ToolTip.delay: 500
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: screen.songs.searchTheWeb(entry.index)
                    glyph.name: "search"
                    glyph.color: screen.colors.onSurfaceVariant
                }

                IconButton {
                    objectName: "saveButton"
                    visible: entry.kept
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Save")
                    ToolTip.text: Accessible.name
                    ToolTip.visible: hovered || visualFocus
                    ToolTip.delay: 500
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: screen.songs.saveSong(entry.index)
                    glyph.name: "save_alt"
                    glyph.color: screen.colors.onSurfaceVariant
                }
            }
        }
        // qmllint enable unqualified
    }

    SnackBar {
        id: snackBar

        objectName: "snackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }

    RecorderNotices {
        snackBar: snackBar
    }
}
