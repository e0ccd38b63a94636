import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// Previous station, play/stop and next station, as the player bar and the now-playing panel
// carry them. Previous and next need a current station; play needs a station in the list, stop
// is always there while the radio plays.
Row {
    id: buttons

    property real skipIconSize: 24
    property real playIconSize: 32

    spacing: 4

    component PlayerButton: RoundButton {
        id: button

        property string iconName
        property real iconSize
        property string tip

        readonly property var colors: App.appearance.colors
        // A click answers the tip: it stays hidden until the pointer or the focus comes back, so
        // "Stop" does not stand over the button that now plays.
        property bool _tipAnswered

        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: iconSize + (highlighted ? 24 : 16)
        implicitHeight: implicitWidth
        padding: 0
        flat: !highlighted
        focusPolicy: Qt.StrongFocus
        Material.accent: colors.primary
        ToolTip.text: tip
        ToolTip.visible: (hovered || visualFocus) && !_tipAnswered
        ToolTip.delay: 500
        Accessible.name: tip
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: _tipAnswered = true
        onHoveredChanged: if (!hovered) _tipAnswered = false
        onActiveFocusChanged: if (!activeFocus) _tipAnswered = false

        background: RoundButtonBackground {
            filled: button.highlighted
        }

        contentItem: Icon {
            name: button.iconName
            size: button.iconSize
            color: button.highlighted ? button.colors.onPrimary : button.colors.onSurfaceVariant
            opacity: button.enabled ? 1 : 0.38
        }
    }

    PlayerButton {
        objectName: "previous"
        iconName: "skip_previous"
        iconSize: buttons.skipIconSize
        tip: qsTr("Previous station")
        enabled: App.player.hasStation
        onClicked: App.controls.skipToPrevious()
    }

    PlayerButton {
        objectName: "playStop"
        iconName: App.player.playing ? "stop" : "play_arrow"
        iconSize: buttons.playIconSize
        tip: App.player.playing ? qsTr("Stop") : qsTr("Play")
        highlighted: true
        enabled: App.player.playing || App.player.canPlay
        onClicked: App.player.playing ? App.controls.stop() : App.controls.play()
    }

    PlayerButton {
        objectName: "next"
        iconName: "skip_next"
        iconSize: buttons.skipIconSize
        tip: qsTr("Next station")
        enabled: App.player.hasStation
        onClicked: App.controls.skipToNext()
    }
}
