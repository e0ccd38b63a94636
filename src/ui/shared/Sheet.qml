import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A modal sheet from the bottom of the window. Esc or a click outside dismisses it without a
// choice; `choose` closes it with one, which `chosen` reports once the sheet is closed, so the
// opener acts on a settled window. It is as high as its content, which scrolls when the window
// is lower than that.
Popup {
    id: sheet

    // The sheet's items, laid out at its width; their height decides the sheet's.
    default property alias content: holder.data

    signal chosen(var choice)

    property var _choice

    function choose(choice) {
        _choice = choice
        close()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    Overlay.modal: Scrim {}
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width : 0, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    // A strip of the window stays above the sheet, so it still reads as one.
    height: parent ? Math.min(implicitHeight, parent.height - 48) : implicitHeight
    topPadding: 24
    bottomPadding: 24
    leftPadding: 0
    rightPadding: 0

    Material.background: App.appearance.colors.surfaceContainerLow

    contentItem: Flickable {
        id: scroller

        objectName: "sheetScroller"
        implicitHeight: holder.height
        contentHeight: holder.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: holder

            width: scroller.width
            height: childrenRect.height
        }
    }

    background: Rectangle {
        color: sheet.Material.background
        radius: 28

        // Square the lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 100
        }
    }

    onAboutToShow: _choice = undefined
    onClosed: {
        if (_choice === undefined)
            return
        const choice = _choice
        _choice = undefined
        chosen(choice)
    }
}
