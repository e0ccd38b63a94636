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
    // By URL: the screen's types are loaded when it is first opened.
    onClicked: stack.push(Qt.resolvedUrl("SongHistoryScreen.qml"))
    glyph.name: "history"
    glyph.color: App.appearance.colors.onSurfaceVariant
}
