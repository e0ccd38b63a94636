import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// A filter chip: outlined, or filled with a check mark while selected. Its background is drawn
// here, flat, as the software renderer leaves the style's out.
AbstractButton {
    id: chip

    property bool selected

    readonly property var colors: App.appearance.colors

    implicitHeight: 32
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    leftPadding: selected ? 8 : 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 8
        color: chip.selected ? chip.colors.secondaryContainer : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: chip.colors.outline

        StateLayer {
            tone: chip.selected ? chip.colors.onSecondaryContainer : chip.colors.onSurfaceVariant
        }
    }

    contentItem: RowLayout {
        spacing: 8

        Icon {
            visible: chip.selected
            name: "check"
            size: 18
            color: chip.colors.onSecondaryContainer
        }
        Label {
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Medium
            color: chip.selected ? chip.colors.onSecondaryContainer : chip.colors.onSurfaceVariant
        }
    }
}
