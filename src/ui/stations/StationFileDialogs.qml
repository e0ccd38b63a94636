import QtQuick
import QtQuick.Dialogs
import Orvanta

// The file dialogs of the list's import and export (the desktop's own, through its portal where
// there is one), and what came of them as one line for the snack bar.
Item {
    id: dialogs

    signal finished(string notice)

    function openImport() {
        importDialog.open()
    }

    function openExport() {
        exportDialog.open()
    }

    function _importNotice(added, skipped, refused) {
        let notice = qsTr("Added %1, %2 were already in the list").arg(added).arg(skipped)
        if (refused > 0)
            notice += qsTr("; entries that are not web links: %1").arg(refused)
        return notice
    }

    readonly property var _filters: [qsTr("Playlists (*.m3u *.m3u8 *.pls)"),
        qsTr("All files (*)")]

    FileDialog {
        id: importDialog

        objectName: "importDialog"
        title: qsTr("Import stations")
        fileMode: FileDialog.OpenFile
        currentFolder: App.stationFiles.startFolder
        nameFilters: dialogs._filters
        onAccepted: App.stationFiles.importFrom(selectedFile)
    }

    FileDialog {
        id: exportDialog

        objectName: "exportDialog"
        title: qsTr("Export stations")
        fileMode: FileDialog.SaveFile
        // Qt's own dialog labels its button "Open" in every mode.
        acceptLabel: qsTr("Save")
        currentFolder: App.stationFiles.startFolder
        nameFilters: [qsTr("M3U playlist (*.m3u)"), qsTr("PLS playlist (*.pls)")]
        onAccepted: App.stationFiles.exportTo(selectedFile,
                                              selectedNameFilter.index === 1 ? ".pls" : ".m3u")
    }

    Connections {
        target: App.stationFiles

        function onImported(added, skipped, refused) {
            dialogs.finished(dialogs._importNotice(added, skipped, refused))
        }
        function onImportFailed() {
            dialogs.finished(qsTr("No stations found in this file"))
        }
        function onExported(count) {
            dialogs.finished(qsTr("Stations exported: %1").arg(count))
        }
        function onExportFailed() {
            dialogs.finished(qsTr("The file could not be written"))
        }
    }
}
