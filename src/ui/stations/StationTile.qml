import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// One station of the list: its logo (an equaliser while it plays here), name and host, a menu
// and the drag handle. A press on the handle drags the body at once, a long press anywhere else
// too; `offset` moves it out of the way of another tile's drag. The list decides what a drag or
// a key press does with the order.
FocusScope {
    id: tile

    property string stationId
    property string name
    property string host
    property string logo
    property bool playingHere
    // The station's audio reaches the listener; while it connects the logo stays.
    property bool soundingHere
    // Where the body stands while another tile is dragged, relative to the tile's place.
    property real offset
    property bool animateOffset
    property bool dragged
    // The body's distance from the tile's place while dragged.
    readonly property real dragOffset: body.y
    // Where the pointer holds the body, from the body's top.
    property real _grabY
    // The focus came with a click: the ring waits for the first key, as a click shows no focus.
    property bool _focusByPointer

    signal activated
    signal renameRequested
    signal editRequested
    signal deleteRequested
    signal dragStarted
    signal dragFinished
    // Ctrl+Up (-1) and Ctrl+Down (+1): the keyboard's way to reorder.
    signal stepRequested(int step)

    implicitHeight: 72
    activeFocusOnTab: true
    z: dragged ? 2 : 0

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: host
    Accessible.selected: playingHere
    Accessible.onPressAction: activated()

    onActiveFocusChanged: if (!activeFocus) _focusByPointer = false

    Keys.onPressed: event => {
        _focusByPointer = false
        const step = event.key === Qt.Key_Up ? -1 : event.key === Qt.Key_Down ? 1 : 0
        if (step !== 0 && (event.modifiers & Qt.ControlModifier)) {
            stepRequested(step)
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                   || event.key === Qt.Key_Space) {
            activated()
            event.accepted = true
        }
    }

    onDraggedChanged: dragged ? dragStarted() : dragFinished()

    function _grab(area, mouse) {
        _grabY = area.mapToItem(body, mouse.x, mouse.y).y
        dragged = true
    }

    function _follow(area, mouse) {
        if (dragged)
            body.y = area.mapToItem(tile, mouse.x, mouse.y).y - _grabY
    }

    Rectangle {
        id: body

        objectName: "tileBody"
        readonly property var colors: App.appearance.colors

        width: tile.width
        height: tile.height
        y: tile.offset
        radius: 12
        color: tile.playingHere ? colors.secondaryContainer
                                : tile.dragged ? colors.surfaceContainerHigh
                                               : tapArea.containsMouse ? colors.surfaceContainer
                                                                       : "transparent"
        border.width: tile.activeFocus && !tile._focusByPointer ? 2 : 0
        border.color: colors.primary

        Behavior on y {
            enabled: tile.animateOffset && !tile.dragged
            NumberAnimation {
                duration: 120
            }
        }

        MouseArea {
            id: tapArea

            anchors.fill: parent
            hoverEnabled: true
            preventStealing: tile.dragged
            // The clicked tile takes the keyboard too, so Ctrl+Up/Down move it next.
            onClicked: {
                if (!tile.activeFocus) {
                    tile._focusByPointer = true
                    tile.forceActiveFocus(Qt.MouseFocusReason)
                }
                tile.activated()
            }
            onPressAndHold: mouse => tile._grab(tapArea, mouse)
            onPositionChanged: mouse => tile._follow(tapArea, mouse)
            onReleased: tile.dragged = false
            onCanceled: tile.dragged = false
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            spacing: 16

            Item {
                implicitWidth: 40
                implicitHeight: 40

                StationLogo {
                    visible: !tile.soundingHere
                    url: tile.logo
                    size: 40
                }
                Icon {
                    objectName: "equalizer"
                    anchors.fill: parent
                    visible: tile.soundingHere
                    name: "equalizer"
                    color: body.colors.primary
                }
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
                    color: tile.playingHere ? body.colors.onSecondaryContainer
                                            : body.colors.onSurface
                }
                Label {
                    objectName: "hostLabel"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.host
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 14
                    color: body.colors.onSurfaceVariant
                }
            }

            IconButton {
                id: menuButton

                objectName: "menuButton"
                glyph.name: "more_vert"
                glyph.color: body.colors.onSurfaceVariant
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: tile.name
                onClicked: menu.get().open()

                Deferred {
                    id: menu

                    untilWanted: true
                    // A Loader cannot make a bound component in this Qt, so the menu reaches
                    // the tile through its context.
                    // qmllint disable unqualified
                    sourceComponent: Menu {
                        objectName: "stationMenu"
                        background: DialogSurface {
                            implicitWidth: 200
                            radius: 4
                        }
                        y: menuButton.height

                        MenuItem {
                            text: qsTr("Rename")
                            onTriggered: tile.renameRequested()
                        }
                        MenuItem {
                            objectName: "editItem"
                            text: qsTr("Edit")
                            onTriggered: tile.editRequested()
                        }
                        MenuItem {
                            text: qsTr("Delete")
                            onTriggered: tile.deleteRequested()
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            // The pointer's handle; the keyboard reorders with Ctrl+Up/Down on the tile.
            Item {
                id: handle

                objectName: "dragHandle"
                implicitWidth: 48
                implicitHeight: 48

                Icon {
                    anchors.centerIn: parent
                    name: "drag_handle"
                    color: body.colors.onSurfaceVariant
                }

                MouseArea {
                    id: handleArea

                    anchors.fill: parent
                    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    preventStealing: true
                    onPressed: mouse => tile._grab(handleArea, mouse)
                    onPositionChanged: mouse => tile._follow(handleArea, mouse)
                    onReleased: tile.dragged = false
                    onCanceled: tile.dragged = false
                }
            }
        }
    }

    // A drag writes the body's place; afterwards it follows `offset` again.
    onDragFinished: body.y = Qt.binding(() => tile.offset)
}
