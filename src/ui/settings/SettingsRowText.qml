import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A setting's name and, below it, what it does.
ColumnLayout {
    id: texts

    property string title
    property string explanation

    readonly property var colors: App.appearance.colors

    spacing: 2

    Label {
        Layout.fillWidth: true
        text: texts.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        color: texts.colors.onSurface
    }

    Label {
        Layout.fillWidth: true
        visible: text !== ""
        text: texts.explanation
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: texts.colors.onSurfaceVariant
    }
}
