import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// Adds a station by its link, or edits the name and link of the station `editing` (its id) when
// opened with one. Each opening gets a fresh flow (C++), which checks the link, explains a
// problem, refuses a duplicate and stores the station; this file is its layout. The flow is
// closed as soon as the dialog starts to close, however it closes, so a check still running then
// stores nothing. When the station did not answer, "Add anyway" stores the link unchecked.
ModalDialog {
    id: dialog

    // The station is stored; the dialog has closed.
    signal stationAdded(string id, string name)

    // The id of the station to edit, for the next opening; empty to add one.
    property string editing
    property AddStationFlow flow: null
    readonly property bool checking: flow !== null && flow.checking

    function submit() {
        if (flow && !flow.checking)
            flow.submit(linkField.text, nameField.text);
    }

    function release() {
        if (flow)
            flow.close();
    }

    width: Math.min(460, (parent ? parent.width : 0) - 32)
    title: editing === "" ? qsTr("Add station") : qsTr("Edit station")
    header: DialogTitle {
        text: dialog.title
    }
    Material.background: App.appearance.colors.surfaceContainerHigh

    onAboutToShow: {
        const station = App.stations.station(editing);
        linkField.text = station ? station.url : "";
        nameField.text = station ? station.name : "";
        flow = editing === "" ? App.newAddStationFlow() : App.newEditStationFlow(editing);
    }
    onOpened: linkField.takeFocus()
    onAboutToHide: release()
    onClosed: {
        flow = null;
        editing = "";
    }
    Component.onDestruction: release()

    Connections {
        target: dialog.flow

        function onAdded(id, name) {
            const added = dialog.editing === "";
            dialog.close();
            if (added)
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

        DialogButton {
            objectName: "addAnywayButton"
            Layout.alignment: Qt.AlignRight
            visible: dialog.flow !== null && dialog.flow.canAddAnyway
            text: qsTr("Add anyway")
            onClicked: dialog.flow.addAnyway(nameField.text)
        }
    }

    footer: DialogActions {
        actionText: dialog.editing === "" ? qsTr("Add") : qsTr("Save")
        actionEnabled: !dialog.checking
        onCancelled: dialog.reject()
        onTriggered: dialog.submit()
    }
}
