import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Orvanta

// A station's logo fitted into a square of `size` with its proportions kept and its corners
// rounded, or the radio icon while there is no image: no URL, not a web URL (nothing else is
// ever requested, so a station file cannot make the window read local files), still loading,
// or failed. The image comes through the window's logo provider (fetched within the window's
// network limits) and is decoded at the width it is shown at, in physical pixels.
Item {
    id: logo

    property string url
    property real size: 40

    readonly property bool webUrl: /^https?:\/\//i.test(url)
    readonly property bool shown: image.status === Image.Ready
    // The software scene graph (no GPU, offscreen) runs no shaders: the image, square-cornered.
    readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: size
    implicitHeight: size

    Icon {
        objectName: "placeholder"
        anchors.centerIn: parent
        visible: !logo.shown
        name: "radio"
        size: logo.size * 0.6
        color: App.appearance.colors.onSurfaceVariant
    }

    Image {
        id: image

        objectName: "image"
        anchors.fill: parent
        visible: logo.shown && !logo.masked
        source: logo.webUrl ? "image://logo/" + encodeURIComponent(logo.url) : ""
        sourceSize.width: Math.round(logo.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }

    Item {
        id: mask

        anchors.fill: parent
        visible: false

        Rectangle {
            anchors.centerIn: parent
            width: image.paintedWidth
            height: image.paintedHeight
            radius: 6
        }
    }

    OpacityMask {
        anchors.fill: parent
        visible: logo.shown && logo.masked
        source: image
        maskSource: mask
    }
}
