pragma ComponentBehavior: Bound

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

            // Placed by hand rather than by a RowLayout: each half's width comes from the card,
            // so a wrapping text's height never feeds back into the widths (a polish loop).
            Item {
                id: row

                required property var modelData
                readonly property real half: (card.availableWidth - 8) / 2

                Layout.fillWidth: true
                implicitWidth: card.availableWidth
                implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)

                Label {
                    id: label

                    width: row.half
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.colors.onSurfaceVariant
                }

                // Names and titles come from outside: two lines at most, then an ellipsis.
                Label {
                    id: value

                    objectName: "rowValue"
                    x: row.half + 8
                    width: row.half
                    text: row.modelData.value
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
