import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    width: 960
    height: 680
    visible: true
    title: "Minimal"

    Page {
        anchors.fill: parent

        Label {
            anchors.centerIn: parent
            text: "Minimal"
        }
    }
}
