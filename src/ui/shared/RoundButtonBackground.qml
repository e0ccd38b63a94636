import QtQuick
import QtQuick.Templates as T
import Orvanta

// A round button's background, filled with the accent colour or flat, without the style's
// elevation layer, which Qt Quick's software renderer does not draw (the button would be
// invisible there). Hover, press and keyboard focus show as a `StateLayer` of the content colour.
Rectangle {
    property T.AbstractButton button: parent as T.AbstractButton
    property bool filled: true

    readonly property var colors: App.appearance.colors

    function _faded(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    radius: Math.min(width, height) / 2
    color: !filled ? "transparent" : button.enabled ? colors.primary : _faded(colors.onSurface, 0.12)

    StateLayer {
        control: parent.button
        tone: parent.filled ? parent.colors.onPrimary : parent.colors.onSurface
        ringColor: parent.filled ? parent.colors.onPrimary : parent.colors.primary
    }
}
