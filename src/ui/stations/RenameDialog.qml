import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// Edits a station's name and hands the text back as typed (the opener trims it and stores
// it). Cancel, Esc or a click outside give nothing.
ModalDialog {
    id: dialog

    property string currentName

    // Save or Enter: the field's text, untrimmed, maybe empty. The dialog has closed.
    signal accepted(string text)

    function save() {
        const text = nameField.text;
        close();
        accepted(text);
    }

    width: Math.min(460, (parent ? parent.width : 0) - 32)
    title: qsTr("Rename")
    header: DialogTitle {
        text: dialog.title
    }
    Material.background: App.appearance.colors.surfaceContainerHigh

    onAboutToShow: nameField.text = currentName
    onOpened: nameField.takeFocus()

    DialogField {
        id: nameField

        objectName: "nameField"
        width: parent.width
        label: qsTr("Name")
        // No hint capitalises every word; with none a virtual keyboard capitalises the first
        // letter.
        inputMethodHints: Qt.ImhNone
        onAccepted: dialog.save()
    }

    footer: DialogActions {
        actionText: qsTr("Save")
        onCancelled: dialog.reject()
        onTriggered: dialog.save()
    }
}
