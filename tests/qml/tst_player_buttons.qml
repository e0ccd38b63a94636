import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "PlayerButtons"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it

    Component {
        id: buttonsComponent
        PlayerButtons {}
    }

    readonly property var twoStations: [{name: "Alpha", url: "http://alpha.test/live"},
                                         {name: "Beta", url: "http://beta.test/live"}]

    function init() {
        Rig.reset(twoStations)
    }

    function stop() {
        App.controls.stop()
        Rig.settle()
    }

    function enabledStates(buttons) {
        return [findChild(buttons, "previous").enabled, findChild(buttons, "playStop").enabled,
                findChild(buttons, "next").enabled]
    }

    function test_enabling_data() {
        return [
            {tag: "nothing played yet", stations: twoStations, remembered: false,
             states: [false, true, false]},
            {tag: "a station remembered", stations: twoStations, remembered: true,
             states: [true, true, true]},
            {tag: "empty list", stations: [], remembered: false, states: [false, false, false]},
        ]
    }

    function test_enabling(data) {
        Rig.reset(data.stations)
        if (data.remembered) {
            Rig.startPlaying("Alpha")
            stop()
        }
        const buttons = createTemporaryObject(buttonsComponent, this)
        compare(enabledStates(buttons), data.states)
        compare(App.player.playing, false)
    }

    function test_play_and_stop_call_the_handler() {
        const buttons = createTemporaryObject(buttonsComponent, this)
        const playStop = findChild(buttons, "playStop")
        compare(playStop.Accessible.name, "Play")
        compare(playStop.contentItem.name, "play_arrow")
        verify(playStop.highlighted)
        verify(findChild(buttons, "next").flat)
        mouseClick(playStop)
        Rig.settle()
        verify(Rig.handler.playing)
        verify(Rig.playerCalls.some(call => call.startsWith("load")), Rig.playerCalls)
        compare(playStop.Accessible.name, "Stop")
        compare(playStop.contentItem.name, "stop")
        compare(enabledStates(buttons), [true, true, true])
        playStop.forceActiveFocus()
        keyClick(Qt.Key_Return)
        Rig.settle()
        verify(!Rig.handler.playing)
        verify(Rig.playerCalls.includes("stop"), Rig.playerCalls)
    }

    function test_the_tip_goes_with_a_press_and_comes_back_with_the_focus() {
        const buttons = createTemporaryObject(buttonsComponent, this)
        const playStop = findChild(buttons, "playStop")
        playStop.forceActiveFocus(Qt.TabFocusReason)
        tryVerify(() => playStop.ToolTip.visible)
        compare(playStop.ToolTip.text, "Play")
        keyClick(Qt.Key_Space)
        Rig.settle()
        verify(Rig.handler.playing)
        tryVerify(() => !playStop.ToolTip.visible)
        findChild(buttons, "next").forceActiveFocus(Qt.TabFocusReason)
        playStop.forceActiveFocus(Qt.BacktabFocusReason)
        tryVerify(() => playStop.ToolTip.visible)
        compare(playStop.ToolTip.text, "Stop")
    }

    function test_next_and_previous_change_the_station() {
        Rig.startPlaying("Alpha")
        const buttons = createTemporaryObject(buttonsComponent, this)
        mouseClick(findChild(buttons, "next"))
        Rig.settle()
        compare(App.player.stationName, "Beta")
        findChild(buttons, "previous").forceActiveFocus()
        keyClick(Qt.Key_Space)
        Rig.settle()
        compare(App.player.stationName, "Alpha")
    }

    function test_names_follow_the_language() {
        const buttons = createTemporaryObject(buttonsComponent, this)
        App.settings.language = 1  // bs
        compare(findChild(buttons, "previous").Accessible.name, "Prethodna stanica")
        compare(findChild(buttons, "playStop").Accessible.name, "Pusti")
        compare(findChild(buttons, "next").Accessible.name, "Sljedeća stanica")
        Rig.startPlaying("Alpha")
        compare(findChild(buttons, "playStop").Accessible.name, "Zaustavi")
    }
}
