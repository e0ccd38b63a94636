import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// Asks before a station is removed; only Delete accepts. The name is the one the station had
// when the question opened.
ModalDialog {
    id: dialog

    property string stationName

    width: Math.max(240, Math.min((parent ? parent.width : 0) - 48, 400))

    header: DialogTitle {
        objectName: "deleteTitle"
        text: qsTr("Delete %1?").arg(dialog.stationName)
    }

    // In a layout, which settles the wrapped text's height without a binding loop.
    ColumnLayout {
        width: parent.width

        Label {
            objectName: "deleteMessage"
            Layout.fillWidth: true
            text: qsTr("The station is removed from the list.")
            wrapMode: Text.Wrap
            color: App.appearance.colors.onSurfaceVariant
        }
    }

    footer: DialogActions {
        objectName: "deleteActions"
        actionText: qsTr("Delete")
        destructive: true
        cancelFocused: true
        onCancelled: dialog.reject()
        onTriggered: dialog.accept()
    }
}
