import QtQuick
import Orvanta

// The hover, press and focus layer of a control whose background is drawn here: a tone of its
// content colour while hovered (8 %) or pressed (12 %), and a ring while the keyboard holds the
// focus. The style's own layer, a ripple, lands in the window's top-left corner under Qt Quick's
// software renderer, and a flat button then shows no focus at all.
Item {
    id: layer

    // The control whose state is shown; the states can be bound one by one instead.
    property Item control: parent ? parent.parent : null
    property bool hovered: control ? control.hovered : false
    property bool pressed: control ? control.pressed : false
    property bool keyboardFocus: control ? control.visualFocus : false
    property color tone: App.appearance.colors.onSurface
    property color ringColor: App.appearance.colors.primary
    property real radius: parent && parent.radius !== undefined ? parent.radius : 0

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: layer.radius
        color: layer.tone
        opacity: layer.pressed ? 0.12 : layer.hovered || layer.keyboardFocus ? 0.08 : 0
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: layer.radius
        visible: layer.keyboardFocus
        color: "transparent"
        border.width: 2
        border.color: layer.ringColor
    }
}
