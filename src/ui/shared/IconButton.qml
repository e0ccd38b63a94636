import QtQuick
import QtQuick.Controls
import Orvanta

// A flat icon button (app bars, tiles). Its hover, press and focus layer is drawn here: the
// style's ripple, under Qt Quick's software renderer, lands in the window's corner instead.
ToolButton {
    id: button

    // The icon drawn: set glyph.name, glyph.color and the like.
    property alias glyph: glyph

    contentItem: Icon {
        id: glyph
    }
    background: RoundButtonBackground {
        implicitWidth: 48
        implicitHeight: 48
        filled: false
    }
}
