pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The station catalog: a search by name, country and genre, the hits page by page, and a tap
// to add one after its link check. The page's logic lives as long as the page and is closed
// when it leaves the stack, so nothing that arrives later is stored or shown.
Page {
    id: screen

    readonly property var colors: App.appearance.colors
    readonly property CatalogSearch search: App.newCatalogSearch()

    function back() {
        StackView.view.pop()
    }

    function _close() {
        search.close()
    }

    title: qsTr("Station catalog")
    background: Rectangle {
        color: screen.colors.background
    }

    StackView.onActivated: field.forceActiveFocus()
    StackView.onRemoved: _close()
    Component.onDestruction: _close()

    Shortcut {
        sequence: "Esc"
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.back()
    }

    header: ScreenAppBar {
        title: screen.title
        onBackRequested: screen.back()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CatalogSearchField {
            id: field

            objectName: "searchField"
            Layout.fillWidth: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            focus: true
            text: screen.search.query
            onTextEdited: screen.search.query = text
            onAccepted: screen.search.searchNow()
            onCleared: screen.search.clear()
        }

        ChipRow {
            objectName: "countryChips"
            Layout.fillWidth: true
            Layout.topMargin: 4
            chips: screen.search.countryChips
            onChosen: value => screen.search.chooseCountry(value)
        }

        ChipRow {
            objectName: "genreChips"
            Layout.fillWidth: true
            chips: screen.search.tagChips
            onChosen: value => screen.search.chooseTag(value)
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 1
            color: screen.colors.outlineVariant
        }

        Item {
            id: resultArea

            readonly property bool empty: screen.search.results.count === 0

            Layout.fillWidth: true
            Layout.fillHeight: true

            // A column rather than a ListView: the footer stays after the last tile among the
            // children, so Tab goes through the tiles before it, whenever a page was added.
            Flickable {
                id: list

                // Scrolls the least that shows `item` whole.
                function reveal(item) {
                    const top = item.mapToItem(column, 0, 0).y
                    if (top < contentY)
                        contentY = top
                    else if (top + item.height > contentY + height)
                        contentY = Math.min(contentHeight - height, top + item.height - height)
                }

                objectName: "results"
                anchors.fill: parent
                visible: !resultArea.empty
                clip: true
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: column

                    x: (list.width - width) / 2
                    width: Math.min(list.width, 760)
                    topPadding: 4

                    Repeater {
                        objectName: "tiles"
                        model: screen.search.results
                        // A fresh search empties the list: its hits start at the top.
                        onCountChanged: if (count === 0) list.contentY = 0

                        CatalogTile {
                            id: tile

                            required property int index
                            required property var model

                            width: column.width
                            name: model.name
                            subtitle: model.subtitle
                            favicon: model.favicon
                            tileState: model.state
                            onAddRequested: screen.search.add(index)
                            onListenRequested: screen.search.listen(index)
                            onActiveFocusChanged: if (activeFocus) list.reveal(tile)
                        }
                    }

                    CatalogFooter {
                        id: footer

                        width: column.width
                        search: screen.search
                        onFocusEntered: list.reveal(footer)
                    }
                }
            }

            BusyIndicator {
                objectName: "progress"
                anchors.centerIn: parent
                visible: resultArea.empty && screen.search.loading
                running: visible
            }

            CatalogMessage {
                objectName: "failedMessage"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 480)
                visible: resultArea.empty && !screen.search.loading && screen.search.failed
                text: qsTr("The catalog cannot be reached. Check the internet connection or try again later.")
                action: qsTr("Try again")
                onActivated: screen.search.retry()
            }

            CatalogMessage {
                objectName: "emptyMessage"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 480)
                visible: resultArea.empty && !screen.search.loading && !screen.search.failed
                text: qsTr("No stations for this search.")
                action: screen.search.country !== "" ? qsTr("Search all countries") : ""
                onActivated: screen.search.chooseCountry("")
            }

            SnackBar {
                objectName: "snackBar"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                width: Math.min(implicitWidth, parent.width - 32)
                text: screen.search.notice
                visible: text !== ""
            }
        }
    }
}
