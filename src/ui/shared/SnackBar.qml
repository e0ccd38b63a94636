import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A short notice at the bottom: `show` puts up a text for four seconds; a newer text replaces
// it and starts the four seconds again.
Rectangle {
    id: bar

    property alias text: label.text

    function show(message) {
        label.text = message
        visible = true
        hideTimer.restart()
    }

    visible: false
    implicitWidth: Math.min(label.implicitWidth + 32, 560)
    // Within its screen, with a margin on each side.
    width: parent ? Math.min(implicitWidth, parent.width - 32) : implicitWidth
    implicitHeight: Math.max(48, label.implicitHeight + 24)
    radius: 4
    color: App.appearance.colors.inverseSurface
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Label {
        id: label

        objectName: "snackText"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        // A song's title and its file's name may be long: they wrap rather than being cut.
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: App.appearance.colors.inverseOnSurface
    }

    Timer {
        id: hideTimer

        interval: 4000
        onTriggered: bar.visible = false
    }
}
