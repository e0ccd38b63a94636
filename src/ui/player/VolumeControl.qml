import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The volume setting as a mute button and a slider from 0 to 100 % (the arrow keys and the
// wheel move it by 5 %). Muting sets the volume to 0 and unmuting brings back the level it
// had, else 50 %. Track and handle are drawn here: the style's handle is a layer effect that
// Qt Quick's software renderer leaves out.
Row {
    id: control

    property real sliderWidth: 120

    readonly property var colors: App.appearance.colors
    readonly property real volume: App.settings.volume
    property real _levelBeforeMute: 0.5

    function toggleMute() {
        if (volume > 0) {
            _levelBeforeMute = volume
            App.settings.volume = 0
        } else {
            App.settings.volume = _levelBeforeMute
        }
    }

    spacing: 0

    IconButton {
        id: mute

        objectName: "mute"
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        glyph.name: control.volume === 0 ? "volume_off"
                                         : control.volume < 0.5 ? "volume_down" : "volume_up"
        glyph.color: control.colors.onSurfaceVariant
        glyph.size: 24
        ToolTip.text: qsTr("Mute")
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: 500
        Accessible.name: qsTr("Mute")
        Accessible.checkable: true
        Accessible.checked: control.volume === 0
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: control.toggleMute()
    }

    Slider {
        id: slider

        objectName: "volume"
        anchors.verticalCenter: parent.verticalCenter
        width: control.sliderWidth
        from: 0
        to: 100
        stepSize: 5
        value: Math.round(control.volume * 100)
        wheelEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("Volume")
        onMoved: App.settings.volume = value / 100
        // A horizontal slider takes only left and right; up and down mean louder and softer too.
        Keys.onUpPressed: {
            increase()
            moved()
        }
        Keys.onDownPressed: {
            decrease()
            moved()
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: control.colors.surfaceVariant

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: parent.radius
                color: control.colors.primary
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 16
            height: 16
            radius: 8
            color: control.colors.primary
            border.width: slider.visualFocus ? 3 : 0
            border.color: control.colors.onSurface
        }
    }
}
