import QtQuick
import Orvanta

// What the recorder has to say, put up on `snackBar`.
Item {
    id: notices

    property SnackBar snackBar

    function _show(text) {
        if (notices.snackBar)
            notices.snackBar.show(text)
    }

    Connections {
        target: App.recorder

        function onSavingSong(title, startKept) {
            notices._show(startKept ? qsTr("Saving: %1").arg(title)
                                    : qsTr("Saving: %1 (its start is no longer kept)").arg(title))
        }
        function onSongSaved(title) {
            notices._show(qsTr("Saved: %1").arg(title))
        }
        function onSongSaveFailed(title) {
            notices._show(qsTr("Could not save %1: the file cannot be written").arg(title))
        }
        function onRecordingFailed() {
            notices._show(qsTr("Recording stopped: the file cannot be written"))
        }
    }
}
