pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvanta

// Pause and play on, back 15 seconds, how far behind live and back to live, as the player bar
// and the now-playing panel carry them. At live neither the delay nor back to live is shown;
// back and live need a station whose recent audio is kept. With the time-shift off there is
// nothing here: the play button stops.
Row {
    id: controls

    property real iconSize: 24

    readonly property var colors: App.appearance.colors

    spacing: 0
    // Every part needs the pause.
    visible: App.player.canPause

    component ShiftButton: IconButton {
        id: button

        property string tip

        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        glyph.size: controls.iconSize
        glyph.color: controls.colors.onSurfaceVariant
        ToolTip.text: tip
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: 500
        Accessible.name: tip
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    ShiftButton {
        objectName: "back15"
        visible: App.player.canTimeShift
        glyph.name: "replay"
        tip: qsTr("Back 15 seconds")
        onClicked: App.controls.back15()
    }

    ShiftButton {
        objectName: "pause"
        glyph.name: App.player.paused ? "play_arrow" : "pause"
        tip: App.player.paused ? qsTr("Play") : qsTr("Pause")
        onClicked: App.player.paused ? App.controls.play() : App.controls.pause()
    }

    Label {
        objectName: "behindLive"
        anchors.verticalCenter: parent.verticalCenter
        visible: App.player.behindLive !== ""
        text: App.player.behindLive
        textFormat: Text.PlainText
        color: controls.colors.onSurfaceVariant
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ShiftButton {
        objectName: "toLive"
        visible: App.player.behindLive !== ""
        glyph.name: "fast_forward"
        tip: qsTr("Back to live")
        onClicked: App.controls.toLive()
    }
}
