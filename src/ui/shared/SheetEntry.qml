import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// A sheet's entry: an icon, a text and, optionally, a line under it.
ItemDelegate {
    id: entry

    property string iconName
    property string subtext

    readonly property var _colors: App.appearance.colors

    leftPadding: 24
    rightPadding: 24
    topPadding: 12
    bottomPadding: 12
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.description: subtext

    contentItem: RowLayout {
        spacing: 16
        opacity: entry.enabled ? 1 : 0.38

        Icon {
            name: entry.iconName
            color: entry._colors.onSurfaceVariant
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: entry.text
                wrapMode: Text.Wrap
                font.pixelSize: 16
                color: entry._colors.onSurface
            }
            Label {
                Layout.fillWidth: true
                visible: entry.subtext !== ""
                text: entry.subtext
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: entry._colors.onSurfaceVariant
            }
        }
    }
}
