import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A tonal button of the catalog page ("Show more", "Try again", ...) that Enter activates as
// Space does. Its background is drawn here, flat, as the software renderer leaves the style's
// raised one out.
Button {
    id: button

    readonly property var colors: App.appearance.colors

    focusPolicy: Qt.StrongFocus
    leftPadding: 24
    rightPadding: 24
    Material.foreground: colors.onSecondaryContainer
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        implicitHeight: 40
        radius: 20
        color: button.colors.secondaryContainer
        border.width: button.visualFocus ? 2 : 0
        border.color: button.colors.primary

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.colors.onSecondaryContainer
            opacity: button.pressed ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
