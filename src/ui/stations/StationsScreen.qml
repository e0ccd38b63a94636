import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The main screen: the station list and the player, a bar below the list in a narrow window and
// a panel beside it in a wide one; from here stations are added, renamed, deleted and reordered.
Page {
    id: screen

    required property StackView stack

    readonly property bool wide: width >= 840
    // An alarm will ring (switched on for a day, or snoozed): closing the window asks first.
    readonly property bool alarmSet: alarmIndicator.alarmSet
    readonly property var colors: App.appearance.colors

    objectName: "stationsScreen"
    title: qsTr("Orvanta")
    background: Rectangle {
        color: screen.colors.background
    }

    // Whether the screen still stands in a window: an answer that arrives after it left acts
    // on nothing.
    function _inWindow() {
        return screen.Window.window !== null
    }

    function _rename(stationId, name) {
        const dialog = renameDialog.get()
        dialog.stationId = stationId
        dialog.currentName = name
        dialog.open()
    }

    function _delete(stationId, name) {
        const dialog = deleteDialog.get()
        dialog.stationId = stationId
        dialog.stationName = name
        dialog.open()
    }

    function _add() {
        addSheet.get().open()
    }

    // The pushed screens go by URL: their types are loaded when first opened, not with the window.
    function openCatalog() {
        stack.push(Qt.resolvedUrl("CatalogScreen.qml"))
    }

    function _sleepTimer() {
        sleepSheet.get().open()
    }

    function openAlarmSettings() {
        stack.push(Qt.resolvedUrl("SettingsScreen.qml"), {showAlarm: true})
    }

    header: ToolBar {
        Material.background: screen.colors.surface
        Material.foreground: screen.colors.onSurface
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: qsTr("Orvanta")
                font.pixelSize: 22
                elide: Text.ElideRight
            }

            AlarmIndicator {
                id: alarmIndicator

                objectName: "alarmIndicator"
                onClicked: screen.openAlarmSettings()
            }

            SleepTimerButton {
                id: sleepButton

                objectName: "sleepButton"
                visible: App.settings.sleepTimer
                onClicked: screen._sleepTimer()
            }

            IconButton {
                id: settingsButton

                objectName: "settingsButton"
                glyph.name: "settings"
                glyph.color: screen.colors.onSurfaceVariant
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Settings")
                Accessible.name: qsTr("Settings")
                onClicked: screen.stack.push(Qt.resolvedUrl("SettingsScreen.qml"))
            }

            IconButton {
                id: moreButton

                objectName: "moreButton"
                glyph.name: "more_vert"
                glyph.color: screen.colors.onSurfaceVariant
                ToolTip.visible: hovered
                ToolTip.text: qsTr("More")
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: qsTr("More")
                onClicked: moreMenu.open()

                Menu {
                    id: moreMenu

                    objectName: "moreMenu"
                    background: DialogSurface {
                        implicitWidth: 220
                        radius: 4
                    }
                    y: moreButton.height

                    MenuItem {
                        objectName: "exportItem"
                        text: qsTr("Export stations…")
                        onTriggered: stationFileDialogs.get().openExport()
                    }
                }
            }
        }
    }

    Item {
        id: body

        anchors.fill: parent

        Item {
            id: listArea

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: screen.wide ? parent.bottom : playerBar.top
            width: screen.wide ? parent.width - divider.width - panel.width : parent.width

            StationList {
                id: stationList

                objectName: "stationList"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: screen.wide ? Math.min(parent.width, 760) : parent.width
                onRenameRequested: (stationId, name) => screen._rename(stationId, name)
                onEditRequested: stationId => {
                    const dialog = addDialog.get()
                    dialog.editing = stationId
                    dialog.open()
                }
                onDeleteRequested: (stationId, name) => screen._delete(stationId, name)
            }
        }

        Rectangle {
            id: divider

            anchors.left: listArea.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            visible: screen.wide
            width: screen.wide ? 1 : 0
            color: screen.colors.outlineVariant
        }

        // Made only while shown: a hidden panel would still follow every statistics snapshot
        // and log line.
        Loader {
            id: panel

            objectName: "panel"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            visible: screen.wide
            width: screen.wide ? 380 : 0
            active: screen.wide
            sourceComponent: NowPlayingPanel {}
            onLoaded: (item as NowPlayingPanel).stack = screen.stack
        }

        PlayerBar {
            id: playerBar

            objectName: "playerBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !screen.wide
            height: screen.wide ? 0 : implicitHeight
            stack: screen.stack
        }

        RoundButton {
            id: addButton

            objectName: "addButton"
            anchors.bottom: listArea.bottom
            anchors.margins: 16
            x: screen.wide ? 16 : listArea.width - width - 16
            width: 56
            height: 56
            highlighted: true
            background: RoundButtonBackground {
                radius: 16
            }
            contentItem: Icon {
                name: "add"
                color: screen.colors.onPrimary
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Add station")
            Accessible.name: qsTr("Add station")
            onClicked: screen._add()
        }

        SnackBar {
            id: snackBar

            objectName: "snackBar"
            anchors.horizontalCenter: listArea.horizontalCenter
            anchors.bottom: listArea.bottom
            anchors.bottomMargin: 88
        }

        ImportProgress {
            objectName: "importProgress"
            anchors.horizontalCenter: listArea.horizontalCenter
            anchors.bottom: listArea.bottom
            anchors.bottomMargin: 88
            width: Math.min(implicitWidth, listArea.width - 32)
        }
    }

    RecorderNotices {
        snackBar: snackBar
    }

    // The dialogs and sheets are made after the first frame.
    Deferred {
        id: renameDialog

        sourceComponent: RenameDialog {
            objectName: "renameDialog"
            property string stationId

            onAccepted: text => App.stations.rename(stationId, text)
        }
    }

    Deferred {
        id: deleteDialog

        sourceComponent: DeleteStationDialog {
            objectName: "deleteDialog"
            property string stationId

            onAccepted: App.stations.remove(stationId)
        }
    }

    Deferred {
        id: addDialog

        sourceComponent: AddStationDialog {
            objectName: "addDialog"
            onStationAdded: (stationId, name) => snackBar.show(qsTr("Added: %1").arg(name))
        }
    }

    Deferred {
        id: addSheet

        sourceComponent: AddStationSheet {
            objectName: "addSheet"
            onChosen: choice => {
                if (!screen._inWindow())
                    return
                if (choice === "catalog")
                    screen.openCatalog()
                else if (choice === "import")
                    stationFileDialogs.get().openImport()
                else
                    addDialog.get().open()
            }
        }
    }

    // By URL: the file dialogs' module is loaded with them, after the first frame.
    Deferred {
        id: stationFileDialogs

        source: "StationFileDialogs.qml"
    }

    Connections {
        target: stationFileDialogs.item

        function onFinished(notice) {
            snackBar.show(notice)
        }
    }

    Deferred {
        id: sleepSheet

        sourceComponent: SleepTimerSheet {
            objectName: "sleepSheet"
            onChosen: minutes => minutes === 0 ? App.controls.cancelSleepTimer()
                                               : App.controls.startSleepTimer(minutes)
        }
    }
}
