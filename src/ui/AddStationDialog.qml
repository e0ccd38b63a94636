import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// Adds a station by its link. Each opening gets a fresh flow (C++), which checks the link,
// explains a problem, refuses a duplicate and stores the station; this file is its layout. The
// flow is closed as soon as the dialog starts to close, however it closes, so a check still
// running then stores nothing.
Dialog {
    id: dialog

    // The station is stored; the dialog has closed.
    signal stationAdded(string id, string name)

    property var flow: null
    readonly property bool checking: flow !== null && flow.checking

    function submit() {
        if (flow && !flow.checking)
            flow.submit(linkField.text, nameField.text);
    }

    function release() {
        if (flow)
            flow.close();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(460, parent.width - 32)
    modal: true
    background: DialogSurface {}
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Add station")
    header: DialogTitle {
        text: dialog.title
    }
    Material.background: App.appearance.colors.surfaceContainerHigh

    onAboutToShow: {
        linkField.text = "";
        nameField.text = "";
        flow = App.newAddStationFlow();
    }
    onOpened: linkField.takeFocus()
    onAboutToHide: release()
    onClosed: flow = null
    Component.onDestruction: release()

    Connections {
        target: dialog.flow

        function onAdded(id, name) {
            dialog.close();
            dialog.stationAdded(id, name);
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        DialogField {
            id: linkField

            objectName: "linkField"
            Layout.fillWidth: true
            enabled: !dialog.checking
            label: qsTr("Station link")
            help: qsTr("Stream link, or a .pls or .m3u link")
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                              | Qt.ImhNoPredictiveText
            onAccepted: dialog.submit()
        }

        DialogField {
            id: nameField

            objectName: "nameField"
            Layout.fillWidth: true
            enabled: !dialog.checking
            label: qsTr("Name (optional)")
            help: qsTr("Taken from the station if left empty")
            // Qt has no hint for a capital at the start of every word; with none, a virtual
            // keyboard capitalises the first letter (ImhPreferUppercase would make every letter
            // a capital).
            inputMethodHints: Qt.ImhNone
            onAccepted: dialog.submit()
        }

        RowLayout {
            objectName: "progressRow"
            Layout.fillWidth: true
            visible: dialog.checking
            spacing: 12

            BusyIndicator {
                implicitWidth: 24
                implicitHeight: 24
                padding: 0
                running: parent.visible
                Accessible.ignored: true
            }

            Label {
                objectName: "progressText"
                Layout.fillWidth: true
                text: qsTr("Checking the link…")
                wrapMode: Text.Wrap
            }
        }

        Label {
            objectName: "message"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.flow ? dialog.flow.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: App.appearance.colors.error
        }
    }

    footer: DialogActions {
        actionText: qsTr("Add")
        actionEnabled: !dialog.checking
        onCancelled: dialog.reject()
        onTriggered: dialog.submit()
    }
}
