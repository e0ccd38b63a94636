import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The player as a 380 wide column at the right of a wide window: logo, station, status, song,
// the buttons, the volume, the statistics card and the newest events, scrolling as one.
ScrollView {
    id: panel

    // Where the song history opens.
    property StackView stack

    readonly property var colors: App.appearance.colors

    implicitWidth: 380
    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        width: panel.availableWidth
        spacing: 8

        Item {
            implicitHeight: 16
        }

        StationLogo {
            Layout.alignment: Qt.AlignHCenter
            url: App.player.logo
            size: 96
        }

        Label {
            objectName: "stationName"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: App.player.hasStation ? App.player.stationName : qsTr("Orvanta")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            color: panel.colors.onSurface
        }

        Label {
            objectName: "status"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: App.player.status
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            color: panel.colors.onSurfaceVariant
        }

        Label {
            objectName: "song"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: App.player.song !== ""
            text: App.player.song
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            color: panel.colors.primary
        }

        PlayerButtons {
            Layout.alignment: Qt.AlignHCenter
            skipIconSize: 32
            playIconSize: 48
        }

        TimeShiftControls {
            Layout.alignment: Qt.AlignHCenter
            iconSize: 28
        }

        VolumeControl {
            Layout.alignment: Qt.AlignHCenter
            sliderWidth: 200
        }

        Row {
            Layout.alignment: Qt.AlignHCenter

            SongHistoryButton {
                objectName: "songHistoryButton"
                stack: panel.stack
            }

            RecordingControls {
                iconSize: 24
            }
        }

        // Only with figures to show: the status line above already says "Not playing".
        StatsCard {
            objectName: "statsCard"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: stats !== undefined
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
            color: panel.colors.onSurface
        }

        EventLog {
            objectName: "events"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            count: 40
        }
    }
}
