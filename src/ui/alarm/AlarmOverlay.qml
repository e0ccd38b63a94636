import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// Lies over every screen, dialog and sheet while the alarm rings, on the popup layer above them
// all; nothing below it can be touched, and whatever was open is there again when it goes.
Popup {
    parent: Overlay.overlay
    x: 0
    y: 0
    z: 1000
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    Overlay.modal: Item {}
    background: Rectangle {
        color: App.appearance.colors.surface
    }

    contentItem: AlarmRingScreen {
        focus: true
    }
}
