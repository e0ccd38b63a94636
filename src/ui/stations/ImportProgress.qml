import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// While an import reads its playlist: how far it has come, where the snack bar tells the sum
// after it.
Rectangle {
    id: progress

    readonly property int percent: Math.round(App.stationFiles.importShare * 100)

    visible: App.stationFiles.importing
    implicitWidth: Math.min(Math.max(label.implicitWidth, 200) + 32, 560)
    implicitHeight: label.implicitHeight + bar.implicitHeight + 32
    radius: 4
    color: App.appearance.colors.inverseSurface
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label.text

    Label {
        id: label

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        text: qsTr("Importing stations… %1%").arg(progress.percent)
        elide: Text.ElideRight
        color: App.appearance.colors.inverseOnSurface
    }

    ProgressBar {
        id: bar

        anchors.left: label.left
        anchors.right: label.right
        anchors.top: label.bottom
        anchors.topMargin: 8
        value: App.stationFiles.importShare
        Material.accent: App.appearance.colors.inversePrimary
        Accessible.name: label.text
    }
}
