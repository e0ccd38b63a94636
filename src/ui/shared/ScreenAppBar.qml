import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The app bar of a screen pushed over the stations screen: the way back and the screen's title.
ToolBar {
    id: bar

    required property string title

    signal backRequested

    readonly property var colors: App.appearance.colors

    Material.background: colors.surface
    Material.foreground: colors.onSurface
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        spacing: 4

        IconButton {
            objectName: "back"
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Back")
            ToolTip.text: qsTr("Back")
            ToolTip.visible: hovered || visualFocus
            ToolTip.delay: 500
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.backRequested()
            glyph.name: "arrow_back"
            glyph.color: bar.colors.onSurface
        }

        Label {
            Layout.fillWidth: true
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            color: bar.colors.onSurface
        }
    }
}
