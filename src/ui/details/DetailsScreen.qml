import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// What the playback source reports about the connection: the statistics card, while a station
// plays, and the newest events.
Page {
    id: screen

    readonly property var colors: App.appearance.colors

    function back() {
        StackView.view.pop();
    }

    title: qsTr("Connection details")
    background: Rectangle {
        color: screen.colors.background
    }

    Shortcut {
        sequence: "Esc"
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.back()
    }

    header: ScreenAppBar {
        title: screen.title
        onBackRequested: screen.back()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 8

            StatsCard {
                objectName: "statsCard"
                Layout.fillWidth: true
                Layout.margins: 16
                stats: App.player.stats
                speed: App.player.speed
            }

            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: qsTr("Events")
                font.pixelSize: 16
                font.weight: Font.Medium
                color: screen.colors.onSurface
            }

            EventLog {
                objectName: "events"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                count: 60
            }
        }
    }
}
