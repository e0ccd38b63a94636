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

    function _minutesAndSeconds(seconds) {
        const rest = seconds % 60
        return Math.floor(seconds / 60) + ":" + (rest < 10 ? "0" : "") + rest
    }

    Connections {
        target: App.recorder

        function onSavingSong(title, startKept, keptSeconds) {
            if (startKept)
                notices._show(qsTr("Saving: %1").arg(title))
            else if (keptSeconds >= 0)
                notices._show(qsTr("Saving the last %1 of: %2")
                              .arg(notices._minutesAndSeconds(keptSeconds)).arg(title))
            else
                notices._show(qsTr("Saving: %1 (its start is no longer kept)").arg(title))
        }
        function onSongSaved(title) {
            notices._show(qsTr("Saved: %1").arg(title))
        }
        function onSongPartSaved(title, fileName) {
            notices._show(qsTr("Saved only in part: %1").arg(fileName))
        }
        function onSongSaveFailed(title, fileName) {
            notices._show(fileName
                          ? qsTr("The file cannot be written; saved only in part: %1").arg(fileName)
                          : qsTr("Could not save %1: the file cannot be written").arg(title))
        }
        function onRecordingFailed() {
            notices._show(qsTr("Recording stopped: the file cannot be written"))
        }
    }
}
