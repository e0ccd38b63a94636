import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A dialog's action: a flat text button in the primary colour that Enter activates as Space
// does.
Button {
    flat: true
    Material.foreground: App.appearance.colors.primary
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
