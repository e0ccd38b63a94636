import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// One of the ring screen's two big actions: filled in the accent colour or outlined, an icon
// before the text. Drawn here in full, since the style's raised background needs a layer that
// the software renderer leaves out. Enter activates it as Space does.
Button {
    id: button

    property string iconName
    property bool filled: false

    readonly property var colors: App.appearance.colors
    readonly property color content: filled ? colors.onPrimary : colors.primary

    Layout.fillWidth: true
    implicitHeight: 64
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 32
        color: button.filled ? button.colors.primary : "transparent"
        border.width: button.filled ? 0 : (button.visualFocus ? 2 : 1)
        border.color: button.visualFocus ? button.colors.primary : button.colors.outline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.content
            opacity: button.pressed ? 0.12 : button.hovered || button.visualFocus ? 0.08 : 0
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 12

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                color: button.content
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Medium
                color: button.content
            }
        }
    }
}
