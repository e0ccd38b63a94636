import QtQuick
import QtQuick.Controls

// Edits a station's name; `accepted` hands back the text as typed.
Dialog {
    id: dialog

    property string currentName

    signal accepted(string text)

    function _save() {
        const text = field.text
        close()
        accepted(text)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    onAboutToShow: field.text = currentName

    TextField {
        id: field

        focus: true
        Accessible.name: dialog.currentName
        onAccepted: dialog._save()
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: "Save"
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog._save()
        }
    }
}
