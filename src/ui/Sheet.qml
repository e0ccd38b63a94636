import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A modal sheet from the bottom of the window. Esc or a click outside dismisses it without a
// choice; `choose` closes it with one, which `chosen` reports once the sheet is closed, so the
// opener acts on a settled window.
Popup {
    id: sheet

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
    topPadding: 24
    bottomPadding: 24
    leftPadding: 0
    rightPadding: 0

    Material.background: App.appearance.colors.surfaceContainerLow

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
