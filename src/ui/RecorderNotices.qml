import QtQml
import Orvanta

// What the recorder has to say, put up on `snackBar`.
Connections {
    id: notices

    property SnackBar snackBar

    target: App.recorder

    function onSavingSong(title, startKept) {
        notices.snackBar.show(startKept ? qsTr("Saving: %1").arg(title)
                                        : qsTr("Saving: %1 (its start is no longer kept)").arg(title))
    }
    function onSongSaved(title) {
        notices.snackBar.show(qsTr("Saved: %1").arg(title))
    }
    function onSongSaveFailed(title) {
        notices.snackBar.show(qsTr("Could not save %1: the file cannot be written").arg(title))
    }
    function onRecordingFailed() {
        notices.snackBar.show(qsTr("Recording stopped: the file cannot be written"))
    }
}
