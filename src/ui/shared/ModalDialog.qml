import QtQuick
import QtQuick.Controls
import Orvanta

// What every dialog of the window shares: modal over the whole window and centred in it, on the
// dialog surface with the scrim behind, taking the keyboard as it opens.
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    background: DialogSurface {}
    Overlay.modal: Scrim {}
    focus: true
}
