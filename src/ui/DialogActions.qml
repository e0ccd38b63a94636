import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A dialog's footer: Cancel, then the dialog's own action, at the bottom right.
RowLayout {
    property alias actionText: action.text
    property alias actionEnabled: action.enabled

    signal cancelled
    signal triggered

    spacing: 8

    Item {
        Layout.fillWidth: true
    }

    DialogButton {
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
