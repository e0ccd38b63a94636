import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// Asks before the song history is cleared; only Clear accepts.
ModalDialog {
    id: dialog

    width: Math.min(400, parent.width - 32)
    title: qsTr("Clear the song history?")
    header: DialogTitle {
        text: dialog.title
    }
    Material.background: App.appearance.colors.surfaceContainerHigh

    Label {
        width: parent.width
        text: qsTr("Every song in the list is removed.")
        wrapMode: Text.Wrap
        color: App.appearance.colors.onSurfaceVariant
    }

    footer: DialogActions {
        actionText: qsTr("Clear")
        onCancelled: dialog.reject()
        onTriggered: dialog.accept()
    }
}
