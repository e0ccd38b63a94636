import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Orvanta

// Opens the song history on top of `stack`.
IconButton {
    id: button

    property T.StackView stack

    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Song history")
    ToolTip.text: Accessible.name
    ToolTip.visible: hovered || visualFocus
    ToolTip.delay: 500
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: stack.push(historyScreen)
    glyph.name: "history"
    glyph.color: App.appearance.colors.onSurfaceVariant

    Component {
        id: historyScreen

        SongHistoryScreen {
        }
    }
}
