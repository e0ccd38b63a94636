import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Where a new station comes from: chosen is "catalog", "link" or "import" (a playlist file).
Sheet {
    id: sheet

    ColumnLayout {
        width: parent.width
        spacing: 0

        SheetEntry {
            id: catalogEntry

            objectName: "catalogEntry"
            Layout.fillWidth: true
            iconName: "search"
            text: qsTr("Search the catalog")
            subtext: qsTr("Thousands of stations from around the world")
            onClicked: sheet.choose("catalog")
        }
        SheetEntry {
            id: linkEntry

            objectName: "linkEntry"
            Layout.fillWidth: true
            focus: true
            iconName: "link"
            text: qsTr("Add by link")
            subtext: qsTr("If you have the station’s stream link")
            onClicked: sheet.choose("link")
        }
        SheetEntry {
            objectName: "importEntry"
            Layout.fillWidth: true
            iconName: "playlist_add"
            text: qsTr("Import stations…")
            subtext: qsTr("From an M3U or PLS playlist file")
            onClicked: sheet.choose("import")
        }
    }
}
