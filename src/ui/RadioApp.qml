import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The root: the window, its theme and title, the screen stack with the stations screen at its
// bottom, and the alarm screen over everything while an alarm rings. The program shows it once
// it is placed.
ApplicationWindow {
    id: window

    readonly property var colors: App.appearance.colors

    title: qsTr("Orvanta")
    width: 960
    height: 680
    minimumWidth: 380
    minimumHeight: 520
    color: colors.background

    Material.theme: App.appearance.dark ? Material.Dark : Material.Light
    Material.primary: colors.primary
    Material.accent: colors.primary
    Material.background: colors.background
    Material.foreground: colors.onSurface

    // One sequence: on Linux desktops the standard Quit key is this same Ctrl+Q, and a key bound
    // twice is ambiguous there, which activates nothing.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }

    StackView {
        id: stack

        objectName: "stack"
        anchors.fill: parent
        focus: true
        initialItem: StationsScreen {
            stack: stack
        }
    }

    // Made each time the alarm starts to ring, gone when it ends.
    Loader {
        objectName: "alarmOverlay"
        active: App.handler.alarmRinging
        sourceComponent: AlarmOverlay {
            Component.onCompleted: open()
        }
    }
}
