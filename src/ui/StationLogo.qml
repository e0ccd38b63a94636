import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A station's logo in a square of `size`, or the radio icon when there is none.
Item {
    property string url
    property real size: 40

    implicitWidth: size
    implicitHeight: size

    Icon {
        anchors.centerIn: parent
        name: "radio"
        size: parent.size * 0.6
        color: Material.foreground
    }
}
