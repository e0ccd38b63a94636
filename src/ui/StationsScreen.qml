import QtQuick
import QtQuick.Controls
import Orvanta

// The main screen: the station list and the player.
Page {
    required property StackView stack

    title: "Orvanta"
}
