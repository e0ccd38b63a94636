import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// Asks before a station is removed; only Delete accepts. The name is the one the station had
// when the question opened.
Dialog {
    id: dialog

    property string stationName

    parent: Overlay.overlay
    width: parent ? Math.max(240, Math.min(parent.width - 48, 400)) : 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    background: DialogSurface {}
    Overlay.modal: Scrim {}
    focus: true

    header: DialogTitle {
        objectName: "deleteTitle"
        text: qsTr("Delete %1?").arg(dialog.stationName)
    }

    // Wrapped at the dialog's width: a holder without a width of its own keeps the text from
    // widening the dialog it wraps in.
    contentItem: Item {
        implicitHeight: message.implicitHeight

        Label {
            id: message

            width: parent.width
            text: qsTr("The station is removed from the list.")
            wrapMode: Text.Wrap
            color: App.appearance.colors.onSurfaceVariant
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8

            Button {
                objectName: "cancelButton"
                flat: true
                focus: true
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: dialog.reject()
            }
            Button {
                objectName: "deleteButton"
                flat: true
                text: qsTr("Delete")
                Material.foreground: App.appearance.colors.error
                Accessible.name: text
                onClicked: dialog.accept()
            }
        }
    }
}
