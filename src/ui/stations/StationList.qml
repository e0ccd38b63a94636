pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The stations in the user's order, or the empty-list text. Tiles are dragged into a new place
// (the others make room while the drag runs) or moved a step with Ctrl+Up/Down; the model
// reports each move as a move, so the tiles stay as they are and keep their focus.
Item {
    id: list

    signal renameRequested(string stationId, string name)
    signal editRequested(string stationId)
    signal deleteRequested(string stationId, string name)

    readonly property int count: tiles.count
    // The tile being dragged and the place it would take, both as rows; -1 while none is dragged.
    property int dragFrom: -1
    property int dragSlot: -1
    property bool _animateOffsets: true

    function tileAt(row) {
        return tiles.itemAt(row)
    }

    // Scrolls just enough to show the whole tile.
    function _reveal(tile) {
        const top = tile.y
        const bottom = tile.y + tile.height
        if (top < scroller.contentY)
            scroller.contentY = top
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = bottom - scroller.height
    }

    function _offsetOf(row, height) {
        if (dragFrom < 0 || row === dragFrom)
            return 0
        if (row > dragFrom && row <= dragSlot)
            return -height
        if (row < dragFrom && row >= dragSlot)
            return height
        return 0
    }

    function _finishDrag() {
        const from = dragFrom
        const slot = dragSlot
        // The others jump back at once: the model's move puts them where they were shown.
        _animateOffsets = false
        dragFrom = -1
        dragSlot = -1
        App.stations.moveToRow(from, slot)
        _animateOffsets = true
    }

    Label {
        objectName: "emptyText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, implicitWidth)
        visible: tiles.count === 0
        text: qsTr("No stations yet. Add one with the + button.")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: App.appearance.colors.onSurfaceVariant
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        visible: tiles.count > 0
        contentHeight: column.height
        interactive: list.dragFrom < 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            width: scroller.width
            topPadding: 8

            Label {
                objectName: "hint"
                width: parent.width
                visible: tiles.count >= 2
                topPadding: 4
                bottomPadding: 12
                leftPadding: 16
                rightPadding: 16
                text: qsTr("Drag a station by ≡ to change the order.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: App.appearance.colors.onSurfaceVariant
            }

            Repeater {
                id: tiles

                model: App.stations

                StationTile {
                    id: tile

                    required property int index
                    required property var model

                    width: column.width
                    stationId: model.id
                    name: model.name
                    host: model.host
                    logo: model.logo
                    playingHere: model.playingHere
                    soundingHere: playingHere && App.player.sounding
                    offset: list._offsetOf(index, height)
                    animateOffset: list._animateOffsets

                    onActivated: playingHere ? App.controls.stop()
                                             : App.controls.playStation(stationId)
                    onRenameRequested: list.renameRequested(stationId, name)
                    onEditRequested: list.editRequested(stationId)
                    onDeleteRequested: list.deleteRequested(stationId, name)
                    onStepRequested: step => App.stations.moveToRow(index, index + step)
                    onDragStarted: {
                        list.dragFrom = index
                        list.dragSlot = index
                    }
                    onDragOffsetChanged: {
                        if (dragged)
                            list.dragSlot = Math.max(0, Math.min(tiles.count - 1,
                                                                 index + Math.round(dragOffset / height)))
                    }
                    onDragFinished: list._finishDrag()
                    onActiveFocusChanged: {
                        if (activeFocus)
                            list._reveal(tile)
                    }
                }
            }

            // Room below the last tile, so the floating add button covers none.
            Item {
                objectName: "listEnd"
                width: 1
                height: 88
            }
        }
    }
}
