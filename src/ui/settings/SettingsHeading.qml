import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Opens a section of the settings page.
Label {
    Layout.fillWidth: true
    Layout.topMargin: 16
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 14
    font.weight: Font.Medium
    color: App.appearance.colors.primary
    Accessible.role: Accessible.Heading
}
