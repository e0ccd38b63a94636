import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Orvanta

// Where recordings and saved songs go: the folder, and a button that opens the desktop's folder
// chooser (through its portal where there is one).
Control {
    id: row

    readonly property var settings: App.settings

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8

    contentItem: RowLayout {
        spacing: 16

        SettingsRowText {
            Layout.fillWidth: true
            title: qsTr("Recordings folder")
            explanation: row.settings.recordingsFolder
        }

        Button {
            id: choose

            objectName: "chooseFolder"
            flat: true
            text: qsTr("Choose")
            Accessible.name: qsTr("Choose the recordings folder")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: folderDialog.open()

            contentItem: Label {
                text: choose.text
                textFormat: Text.PlainText
                color: App.appearance.colors.primary
                font.weight: Font.Medium
            }
        }
    }

    FolderDialog {
        id: folderDialog

        objectName: "folderDialog"
        title: qsTr("Recordings folder")
        currentFolder: App.folderUrl(row.settings.recordingsFolder)
        onAccepted: App.setRecordingsFolder(selectedFolder)
    }
}
