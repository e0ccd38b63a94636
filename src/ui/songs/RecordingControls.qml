import QtQuick
import QtQuick.Controls
import Orvanta

// Record and Stop recording, and Save song, as the player bar and the now-playing panel carry
// them; shown while the station's audio is kept (a stream, not HLS).
Row {
    id: controls

    property real iconSize: 24

    readonly property var colors: App.appearance.colors
    readonly property SongRecorder recorder: App.recorder

    spacing: 0
    visible: recorder.canRecord || recorder.recording

    component RecorderButton: IconButton {
        id: button

        property string tip

        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        ToolTip.text: tip
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: 500
        Accessible.name: tip
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    RecorderButton {
        objectName: "record"
        glyph.size: controls.iconSize
        glyph.name: controls.recorder.recording ? "stop" : "fiber_manual_record"
        glyph.color: controls.recorder.recording ? controls.colors.error
                                                 : controls.colors.onSurfaceVariant
        tip: controls.recorder.recording ? qsTr("Stop recording") : qsTr("Record")
        onClicked: controls.recorder.recording ? controls.recorder.stopRecording()
                                               : controls.recorder.startRecording()
    }

    RecorderButton {
        objectName: "saveSong"
        visible: controls.recorder.canSaveSong
        glyph.size: controls.iconSize
        glyph.color: controls.colors.onSurfaceVariant
        glyph.name: "save_alt"
        tip: qsTr("Save song")
        onClicked: controls.recorder.saveSong()
    }
}
