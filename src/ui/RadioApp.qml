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
    // twice is ambiguous there, which activates nothing. It quits even where closing the window
    // only hides it in the tray.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: App.quit()
    }

    // Closing while an alarm is set asks first: the window's close button, Ctrl+Q and the
    // media controls' Quit all come here.
    property bool _quitAnswered

    onClosing: close => {
        if (_quitAnswered || !stationsScreen.alarmSet)
            return
        close.accepted = false
        // The media controls' Quit may come while the window is in the background.
        if (!active) {
            if (visibility === Window.Minimized)
                showNormal()
            raise()
            requestActivate()
        }
        quitDialog.get().open()
    }

    StackView {
        id: stack

        objectName: "stack"
        anchors.fill: parent
        focus: true
        initialItem: StationsScreen {
            id: stationsScreen

            stack: stack
        }
    }

    Deferred {
        id: quitDialog

        sourceComponent: QuitDialog {
            objectName: "quitDialog"
        }
    }

    Connections {
        target: quitDialog.item as QuitDialog

        // Through the program's Quit: a close of the window's own may only hide it in the tray.
        function onQuit() {
            window._quitAnswered = true
            App.quit()
        }
    }

    // Made each time the alarm starts to ring, gone when it ends.
    Loader {
        objectName: "alarmOverlay"
        active: App.player.alarmRinging
        sourceComponent: AlarmOverlay {
            Component.onCompleted: open()
        }
    }
}
