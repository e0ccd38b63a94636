import QtQuick
import Orvanta

// What lies over the window behind a modal dialog or sheet: the theme's scrim, a third opaque,
// darkening in both themes (the style's own dim colour lightens a dark window).
Rectangle {
    color: Qt.rgba(App.appearance.colors.scrim.r, App.appearance.colors.scrim.g,
                   App.appearance.colors.scrim.b, 0.32)
}
