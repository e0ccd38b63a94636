pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvanta

// The newest `count` lines of the event log, newest first, one text per line in a
// monospace font. A line wraps rather than being cut: its end is often the part that matters.
// A new line adds one delegate at the top; the others stay as they are.
Column {
    id: log

    property int count: 40

    spacing: 2

    // Made once `count` is set; the model lives as long as the log.
    Component.onCompleted: lines.model = App.newEventLog(log.count, log)

    Repeater {
        id: lines

        Label {
            required property string line

            width: log.width
            text: line
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.family: "monospace"
            font.pixelSize: 12
            color: App.appearance.colors.onSurfaceVariant
        }
    }
}
