import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The statistics card: a snapshot (an EngineStats, or undefined for none) and the playback
// speed, in the words of StatsCardView. Each row has its label in the left half and its value,
// bold and right-aligned, in the right half, where a long value wraps.
Pane {
    id: card

    property var stats
    property real speed: 1.0

    readonly property var colors: App.appearance.colors

    padding: 16
    // Tonal, with an outline instead of a shadow: the software renderer draws no shadows.
    background: Rectangle {
        color: card.colors.surfaceContainerLow
        border.color: card.colors.outlineVariant
        radius: 12
    }

    StatsCardView {
        id: view

        stats: card.stats
        speed: card.speed
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Label {
            objectName: "headline"
            Layout.fillWidth: true
            text: view.headline
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }

        Label {
            objectName: "filling"
            Layout.fillWidth: true
            visible: view.filling !== ""
            text: view.filling
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: card.colors.onSurfaceVariant
        }

        Item {
            visible: view.rows.length > 0
            implicitHeight: 4
        }

        Repeater {
            model: view.rows

            RowLayout {
                id: row

                required property var modelData
                // Each half's width is set, so a wrapping text measures its height at it.
                readonly property real half: (card.availableWidth - spacing) / 2

                Layout.fillWidth: true
                spacing: 8

                Label {
                    Layout.preferredWidth: row.half
                    Layout.alignment: Qt.AlignTop
                    text: modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.colors.onSurfaceVariant
                }

                // Names and titles come from outside: two lines at most, then an ellipsis. The
                // holder takes the layout's width; the text keeps a height of its own, since an
                // eliding text cut to the height a layout gave it would stay at one line.
                Item {
                    Layout.preferredWidth: row.half
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: value.implicitHeight

                    Label {
                        id: value

                        objectName: "rowValue"
                        width: row.half
                        text: modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        font.bold: true
                    }
                }
            }
        }
    }
}
