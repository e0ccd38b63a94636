import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A dialog's single-line text field under its label, with an optional help text below it of
// at most two lines.
ColumnLayout {
    property alias label: caption.text
    property alias help: helpText.text
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    property alias validator: input.validator
    readonly property alias acceptableInput: input.acceptableInput

    // Enter in the field.
    signal accepted

    function takeFocus() {
        input.forceActiveFocus();
    }

    spacing: 4

    Label {
        id: caption

        Layout.fillWidth: true
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    TextField {
        id: input

        objectName: "input"
        Layout.fillWidth: true
        selectByMouse: true
        Accessible.name: caption.text
        Accessible.description: helpText.text
        onAccepted: parent.accepted()
    }

    Label {
        id: helpText

        Layout.fillWidth: true
        visible: text !== ""
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12
        color: App.appearance.colors.onSurfaceVariant
        Accessible.ignored: true
    }
}
