import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A setting that is on or off: the whole row is the switch. The track and handle are drawn
// here, since the style's handle needs a layer that the software renderer leaves out.
Switch {
    id: row

    property string explanation

    readonly property var colors: App.appearance.colors

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16 + track.width + 16
    topPadding: 12
    bottomPadding: 12
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.description: explanation
    // Keys give the same toggle as a click, so they write the setting too.
    Keys.onReturnPressed: _toggleByKey()
    Keys.onEnterPressed: _toggleByKey()

    function _toggleByKey() {
        toggle()
        toggled()
    }

    background: Rectangle {
        readonly property color tint: row.colors.onSurface

        color: row.hovered || row.visualFocus ? Qt.rgba(tint.r, tint.g, tint.b, 0.08)
                                              : "transparent"
    }

    contentItem: SettingsRowText {
        title: row.text
        explanation: row.explanation
    }

    indicator: Rectangle {
        id: track

        x: row.width - width - 16
        y: (row.height - height) / 2
        implicitWidth: 52
        implicitHeight: 32
        radius: 16
        color: row.checked ? row.colors.primary : row.colors.surfaceContainerHighest
        border.width: row.checked ? 0 : 2
        border.color: row.colors.outline

        Rectangle {
            readonly property int size: row.pressed ? 28 : row.checked ? 24 : 16

            width: size
            height: size
            radius: size / 2
            x: row.checked ? track.width - width - 4 : 8 - (size - 16) / 2
            y: (track.height - height) / 2
            color: row.checked ? row.colors.onPrimary : row.colors.outline

            Behavior on x {
                NumberAnimation {
                    duration: 100
                }
            }
        }
    }
}
