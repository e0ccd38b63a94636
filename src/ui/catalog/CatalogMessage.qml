import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// What the result area says when it has no hits, with a button when there is something to do.
ColumnLayout {
    id: message

    property alias text: label.text
    // The button's text; no button when empty.
    property string action

    signal activated

    spacing: 16

    Label {
        id: label

        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: App.appearance.colors.onSurfaceVariant
    }

    CatalogButton {
        objectName: "messageButton"
        Layout.alignment: Qt.AlignHCenter
        visible: message.action !== ""
        text: message.action
        onClicked: message.activated()
    }
}
