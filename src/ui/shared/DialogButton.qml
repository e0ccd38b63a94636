import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A dialog's action: a flat text button in the primary colour (or the error colour for an
// action that destroys) that Enter activates as Space does. Its background is drawn here, as
// the style's ripple shows no focus under the software renderer.
Button {
    id: button

    property bool destructive

    readonly property var colors: App.appearance.colors
    readonly property color tone: destructive ? colors.error : colors.primary

    flat: true
    focusPolicy: Qt.StrongFocus
    Material.foreground: tone
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 36
        radius: 18
        color: "transparent"

        StateLayer {
            control: button
            tone: button.tone
        }
    }
}
