pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// A setting with a few named values, chosen in a drop-down list at the right. `chosen` reports
// every choice, also that of the value already selected; a list closed without a choice
// reports the current value.
Control {
    id: row

    property string title
    property string explanation
    property var choices
    property int current

    signal chosen(int index)

    readonly property var colors: App.appearance.colors

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8

    contentItem: RowLayout {
        spacing: 16

        SettingsRowText {
            Layout.fillWidth: true
            title: row.title
            explanation: row.explanation
        }

        ComboBox {
            id: list

            objectName: "choices"
            // As wide as the widest choice; a long value (a station's name) ends in an ellipsis
            // rather than pushing the title aside.
            Layout.maximumWidth: row.availableWidth * 0.6
            model: row.choices
            // New texts (another language) reset the list to its first entry; reading the model
            // here selects the current value again after that.
            currentIndex: model.length > 0 ? row.current : -1
            Accessible.name: row.title
            Keys.onReturnPressed: popup.open()
            Keys.onEnterPressed: popup.open()
            // A change without the list (arrow keys, wheel) reports at once; one in the list
            // reports when the list closes.
            onActivated: index => {
                if (!popup.visible)
                    row.chosen(index)
            }

            Connections {
                target: list.popup

                function onClosed() {
                    row.chosen(list.currentIndex)
                }
            }

            // A text's own width cannot be set: the holder is as wide as the widest choice.
            contentItem: Item {
                implicitWidth: value.leftPadding + Math.max(0, ...list.model.map(
                                                                choice => widths.advanceWidth(choice)))
                implicitHeight: value.implicitHeight

                Label {
                    id: value

                    objectName: "value"
                    anchors.fill: parent
                    leftPadding: 12
                    text: list.displayText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    // The size the style gives the text of its fields.
                    font.pixelSize: 16
                    color: list.enabled ? list.Material.foreground : list.Material.hintTextColor
                }

                FontMetrics {
                    id: widths

                    font: value.font
                }
            }

            // The style's entries lay out rich text, and a station's name is text from outside:
            // an image tag in one took the program down.
            delegate: MenuItem {
                id: entry

                required property int index
                required property string modelData

                width: ListView.view.width
                text: modelData
                highlighted: list.highlightedIndex === index
                hoverEnabled: list.hoverEnabled
                Material.foreground: list.currentIndex === index ? row.colors.primary
                                                                 : row.colors.onSurface
                contentItem: Label {
                    text: entry.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font: entry.font
                    color: entry.Material.foreground
                }
            }

            background: Rectangle {
                implicitWidth: 96
                implicitHeight: 48
                radius: 4
                color: "transparent"
                border.width: list.activeFocus ? 2 : 1
                border.color: list.activeFocus ? row.colors.primary : row.colors.outline
            }
            popup.background: DialogSurface {
                radius: 4
            }
        }
    }
}
