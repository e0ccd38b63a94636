import QtQuick

// A Material icon by its name ("play_arrow"), drawn from the Material Icons font. Decoration
// only: the control that holds it carries the accessible name.
Text {
    property string name
    property real size: 24

    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
