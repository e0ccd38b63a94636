import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The app bar's sleep-timer button: a timer, outlined while no timer runs and filled while one
// does (a moon would read as the dark-mode switch); usable only while a station plays. The tooltip hangs on a wrapper, since a disabled
// button sees no pointer and its tooltip says why it is disabled.
Item {
    id: wrapper

    readonly property bool running: App.player.sleepTimerRunning
    readonly property alias button: button
    readonly property string tip: button.enabled ? qsTr("Sleep timer")
                                                 : qsTr("Start a station first")
    readonly property var _colors: App.appearance.colors

    signal clicked

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    HoverHandler {
        id: hover
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: tip

    IconButton {
        id: button

        anchors.fill: parent
        enabled: App.player.playing
        checked: wrapper.running
        Accessible.name: wrapper.tip
        Accessible.checkable: true
        Accessible.checked: wrapper.running
        onClicked: wrapper.clicked()

        readonly property color tone: !enabled ? wrapper._colors.outline
                                      : wrapper.running ? wrapper._colors.primary
                                                        : wrapper._colors.onSurfaceVariant

        glyph.name: "timer"
        // The icon font has filled glyphs only: the outline alone draws the empty timer.
        glyph.color: wrapper.running ? tone : "transparent"
        glyph.style: Text.Outline
        glyph.styleColor: tone
    }
}
