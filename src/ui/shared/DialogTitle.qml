import QtQuick
import QtQuick.Controls
import Orvanta

// A dialog's heading, on the dialog's own surface (the style's heading brings a background of
// its own with square corners).
Label {
    topPadding: 24
    leftPadding: 24
    rightPadding: 24
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.pixelSize: 22
    color: App.appearance.colors.onSurface
}
