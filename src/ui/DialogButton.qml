import QtQuick
import QtQuick.Controls

// A dialog's action: a flat text button that Enter activates as Space does.
Button {
    flat: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
