import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The catalog's search field: a search icon before the text and, while there is text, a clear
// button after it. Its rounded background is drawn here, flat, as the software renderer leaves
// the style's out.
TextField {
    id: field

    // The clear button.
    signal cleared

    readonly property var colors: App.appearance.colors

    implicitHeight: 48
    leftPadding: 48
    rightPadding: clearButton.visible ? 48 : 16
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    placeholderText: qsTr("Station name")
    placeholderTextColor: colors.onSurfaceVariant
    color: colors.onSurface
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText
    EnterKey.type: Qt.EnterKeySearch
    Accessible.name: qsTr("Station name")

    background: Rectangle {
        radius: 24
        color: field.colors.surfaceContainerHigh
        border.width: field.activeFocus ? 2 : 0
        border.color: field.colors.primary
    }

    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        color: field.colors.onSurfaceVariant
    }

    ToolButton {
        id: clearButton

        objectName: "clearButton"
        anchors.right: parent.right
        anchors.rightMargin: 0
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text !== ""
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("Clear")
        ToolTip.text: qsTr("Clear")
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: 500
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: {
            field.cleared()
            field.forceActiveFocus()
        }
        contentItem: Icon {
            name: "close"
            color: field.colors.onSurfaceVariant
        }
    }
}
