pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvanta

// A row of filter chips that scrolls sideways; `chips` are maps of "value", "label" and
// "selected". A chip that takes the keyboard's focus is scrolled into view.
Flickable {
    id: row

    property var chips: []

    signal chosen(string value)

    implicitHeight: 48
    contentWidth: chipsRow.implicitWidth + 32
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function _reveal(chip) {
        const left = chip.x + 16 - 8
        const right = chip.x + 16 + chip.width + 8
        if (left < contentX)
            contentX = Math.max(0, left)
        else if (right > contentX + width)
            contentX = Math.min(contentWidth - width, right - width)
    }

    Row {
        id: chipsRow

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: row.chips

            CatalogChip {
                required property var modelData

                objectName: "chip_" + (modelData.value || "all")
                text: modelData.label
                selected: modelData.selected
                onClicked: row.chosen(modelData.value)
                onActiveFocusChanged: if (activeFocus) row._reveal(this)
            }
        }
    }
}
