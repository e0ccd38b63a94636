import QtQuick
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "TimeShiftControls"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it

    Component {
        id: controlsComponent
        TimeShiftControls {}
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
        Rig.startPlaying("Alpha")
    }

    function shown(controls) {
        return ["back15", "pause", "behindLive", "toLive"].filter(
                    name => findChild(controls, name).visible)
    }

    function test_what_shows_data() {
        return [
            {tag: "at live", stats: {started: true, connected: true}, shown: ["back15", "pause"]},
            {tag: "under a second behind", stats: {started: true, behindLiveSeconds: 0.9},
             shown: ["back15", "pause"]},
            {tag: "behind live", stats: {started: true, behindLiveSeconds: 75.6},
             shown: ["back15", "pause", "behindLive", "toLive"]},
            {tag: "hls", stats: {started: true, connected: true, direct: true}, shown: ["pause"]},
        ]
    }

    function test_what_shows(data) {
        Rig.publishStats(data.stats)
        const controls = createTemporaryObject(controlsComponent, this)
        compare(shown(controls), data.shown)
    }

    function test_nothing_pauses_or_goes_back_with_the_time_shift_off() {
        App.settings.timeShiftMinutes = 0
        Rig.startPlaying("Alpha")  // read at the start
        Rig.publishStats({started: true, connected: true})
        const controls = createTemporaryObject(controlsComponent, this)
        compare(shown(controls), [])
        verify(App.player.playing)
        verify(!App.player.canPause)
    }

    function test_the_delay_reads_minus_minutes_and_seconds() {
        Rig.publishStats({started: true, behindLiveSeconds: 75.6})
        const controls = createTemporaryObject(controlsComponent, this)
        const delay = findChild(controls, "behindLive")
        compare(delay.text, "\u22121:15")
        compare(delay.Accessible.name, "\u22121:15")
        compare(findChild(controls, "toLive").Accessible.name, "Back to live")
        compare(findChild(controls, "back15").Accessible.name, "Back 15 seconds")
    }

    function test_the_buttons_move_within_the_history() {
        Rig.publishStats({started: true, behindLiveSeconds: 20})
        const controls = createTemporaryObject(controlsComponent, this)
        const pause = findChild(controls, "pause")
        compare(pause.Accessible.name, "Pause")
        mouseClick(pause)
        Rig.settle()
        verify(Rig.handler.paused)
        compare(Rig.playerCalls[Rig.playerCalls.length - 1], "pause")
        compare(pause.Accessible.name, "Play")
        compare(pause.glyph.name, "play_arrow")
        pause.forceActiveFocus()
        keyClick(Qt.Key_Return)
        Rig.settle()
        verify(!Rig.handler.paused)
        mouseClick(findChild(controls, "back15"))
        Rig.settle()
        const live = findChild(controls, "toLive")
        live.forceActiveFocus()
        keyClick(Qt.Key_Space)
        Rig.settle()
        compare(Rig.shifts, ["pause", "resume", "back 15", "live"])
        verify(Rig.handler.playing)
    }
}
