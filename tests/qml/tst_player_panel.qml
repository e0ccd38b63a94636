import QtQuick
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "NowPlayingPanel"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 380
    height: 800

    Component {
        id: panelComponent
        NowPlayingPanel {
            height: 800
        }
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live", logo: "http://127.0.0.1:1/a.png"}])
    }

    // The texts of the event log, top to bottom, without their time stamps.
    function shownEvents(panel) {
        const log = findChild(panel, "events")
        const lines = []
        for (let i = 0; i < log.children.length; ++i) {
            if (log.children[i].text !== undefined)
                lines.push(log.children[i].text.substring(10))
        }
        return lines
    }

    function test_shows_the_newest_40_events_newest_first() {
        const panel = createTemporaryObject(panelComponent, this)
        Rig.startPlaying("Alpha")
        const lines = []
        for (let i = 0; i < 70; ++i)
            lines.push("line " + i)
        Rig.sourceSays(lines)
        const shown = shownEvents(panel)
        compare(shown.length, 40)
        compare(shown[0], "Song: line 69")
        compare(shown[39], "Song: line 30")
        compare(findChild(panel, "events").children[1].font.family, "monospace")
    }

    function test_station_song_and_card_while_playing_and_after() {
        const panel = createTemporaryObject(panelComponent, this)
        compare(findChild(panel, "stationName").text, "Orvanta")
        Rig.startPlaying("Alpha")
        Rig.publishStats({connected: true, started: true, reserveSeconds: 12.5, title: "Song A"})
        compare(findChild(panel, "stationName").text, "Alpha")
        compare(findChild(panel, "song").text, "Song A")
        compare(findChild(panel, "headline").text, "Reserve 12.5 s")
        App.controls.stop()
        Rig.settle()
        verify(!findChild(panel, "song").visible)
        compare(findChild(panel, "status").text, "Not playing")
        verify(!findChild(panel, "statsCard").visible)  // "Not playing" once, not twice
    }

    function test_button_sizes() {
        const panel = createTemporaryObject(panelComponent, this)
        compare(findChild(panel, "previous").contentItem.size, 32)
        compare(findChild(panel, "playStop").contentItem.size, 48)
        compare(findChild(panel, "next").contentItem.size, 32)
        compare(panel.implicitWidth, 380)
    }
}
