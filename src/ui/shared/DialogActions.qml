import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A dialog's footer: Cancel, then the dialog's own action, at the bottom right.
RowLayout {
    property alias actionText: action.text
    property alias cancelText: cancel.text
    property alias actionEnabled: action.enabled
    // An action that destroys is drawn in the error colour.
    property alias destructive: action.destructive
    // Cancel holds the focus when the dialog opens, so Enter and Space there keep everything.
    property alias cancelFocused: cancel.focus

    signal cancelled
    signal triggered

    spacing: 8

    Item {
        Layout.fillWidth: true
    }

    DialogButton {
        id: cancel

        objectName: "cancelButton"
        Layout.bottomMargin: 8
        text: qsTr("Cancel")
        onClicked: parent.cancelled()
    }

    DialogButton {
        id: action

        objectName: "actionButton"
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        onClicked: parent.triggered()
    }
}
