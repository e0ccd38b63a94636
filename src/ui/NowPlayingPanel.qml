import QtQuick
import QtQuick.Controls

// The player beside the list in a wide window.
Pane {
    implicitWidth: 380
}
