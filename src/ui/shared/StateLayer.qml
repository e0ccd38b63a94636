import QtQuick
import QtQuick.Templates as T
import Orvanta

// The hover, press and focus layer of a control whose background is drawn here: a tone of its
// content colour while hovered (8 %) or pressed (12 %), and a ring while the keyboard holds the
// focus. The style's own layer, a ripple, lands in the window's top-left corner under Qt Quick's
// software renderer, and a flat button then shows no focus at all.
Item {
    id: layer

    // The button whose state is shown (by default the one whose background holds the layer);
    // the states can be bound one by one instead.
    property T.AbstractButton control: parent ? parent.parent as T.AbstractButton : null
    property bool hovered: control ? control.hovered : false
    property bool pressed: control ? control.pressed : false
    property bool keyboardFocus: control ? control.visualFocus : false
    property color tone: App.appearance.colors.onSurface
    property color ringColor: App.appearance.colors.primary
    // The background's rounding, when it is a rectangle.
    property real radius: _shape ? _shape.radius : 0
    readonly property Rectangle _shape: parent as Rectangle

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
