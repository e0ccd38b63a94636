import QtQuick
import QtQuick.Controls

// The player under the list in a narrow window; opens the connection details on `stack`.
Pane {
    property StackView stack

    implicitHeight: 72
}
