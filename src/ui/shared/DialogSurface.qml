import QtQuick
import Orvanta

// The background of a dialog or menu: a tonal surface drawn without shadow layers, so that
// every renderer draws it (Qt Quick's software renderer leaves out the Material elevation
// effect, and with it the backgrounds that rely on it).
Rectangle {
    color: App.appearance.colors.surfaceContainerHigh
    radius: 28
}
