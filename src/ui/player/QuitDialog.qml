import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Asked before the window closes while an alarm is set, as the alarm rings only while the
// program runs. `quit` is the answer to close anyway.
ModalDialog {
    id: dialog

    signal quit

    width: Math.max(240, Math.min((parent ? parent.width : 0) - 48, 400))
    topPadding: 24

    // In a layout, which settles the wrapped text's height without a binding loop.
    ColumnLayout {
        width: parent.width

        Label {
            objectName: "quitMessage"
            Layout.fillWidth: true
            text: qsTr("The alarm rings only while Orvanta runs.")
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: App.appearance.colors.onSurface
        }
    }

    footer: DialogActions {
        cancelText: qsTr("Keep open")
        cancelFocused: true
        actionText: qsTr("Quit")
        onCancelled: dialog.reject()
        onTriggered: {
            dialog.close()
            dialog.quit()
        }
    }
}
