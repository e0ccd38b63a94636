import QtQuick
import QtQuick.Controls
import Orvanta

// Lies over every screen and dialog while the alarm rings; nothing below it can be touched.
Pane {
    focus: true
    Material.background: App.appearance.colors.surface
}
