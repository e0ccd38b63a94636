import QtQuick
import QtQuick.Controls
import Orvanta

// The newest `count` lines of the handler's event log, newest first, one text per line in a
// monospace font. A line wraps rather than being cut: its end is often the part that matters.
Column {
    id: log

    property int count: 40

    spacing: 2

    Repeater {
        model: App.handler.logLines.slice(-log.count).reverse()

        Label {
            required property string modelData

            width: log.width
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.family: "monospace"
            font.pixelSize: 12
            color: App.appearance.colors.onSurfaceVariant
        }
    }
}
