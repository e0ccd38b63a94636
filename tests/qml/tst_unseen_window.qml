import QtQuick
import QtTest
import Orvanta
import OrvantaTest

// While the window is minimised or hidden, the panel's models stand still and the screen's
// clocks stop; shown again, the log and the card are current at once.
TestCase {
    id: testCase

    name: "UnseenWindow"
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

    SignalSpy {
        id: playerChanged

        target: App.player
        signalName: "changed"
    }

    SignalSpy {
        id: statsChanged

        target: App.player
        signalName: "statsChanged"
    }

    SignalSpy {
        id: logChanged

        signalName: "childrenChanged"
    }

    function initTestCase() {
        Rig.followWindowOf(testCase)
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function cleanup() {
        testCase.Window.window.showNormal()
        tryVerify(() => App.windowSeen)
    }

    // The log's lines, top to bottom, without their time stamps.
    function shownEvents(panel) {
        return Array.from(findChild(panel, "events").children)
            .filter(item => item.text !== undefined)
            .map(item => item.text.substring(10))
    }

    function test_nothing_moves_while_unseen_and_all_is_current_when_seen_data() {
        return [
            {tag: "minimised", hide: window => window.showMinimized()},
            {tag: "hidden", hide: window => window.hide()},
        ]
    }

    function test_nothing_moves_while_unseen_and_all_is_current_when_seen(data) {
        const panel = createTemporaryObject(panelComponent, testCase)
        Rig.startPlaying("Alpha")
        App.controls.startSleepTimer(90)
        Rig.publishStats({connected: true, started: true, reserveSeconds: 12.5})
        Rig.sourceSays(["before"])
        compare(findChild(panel, "headline").text, "Reserve 12.5 s")
        compare(findChild(panel, "status").text, "Reserve 12 s · Stops in 90 min")
        const timersWhileSeen = Rig.pendingTimers

        data.hide(testCase.Window.window)
        tryVerify(() => !App.windowSeen)
        compare(Rig.pendingTimers, timersWhileSeen - 1, "the sleep minutes' ticker stops")
        playerChanged.clear()
        statsChanged.clear()
        logChanged.target = findChild(panel, "events")
        logChanged.clear()
        Rig.publishStats({connected: true, started: true, reserveSeconds: 20})
        Rig.sourceSays(["while unseen 1", "while unseen 2"])
        Rig.advance(61000)
        compare(playerChanged.count, 0)
        compare(statsChanged.count, 0)
        compare(logChanged.count, 0)
        compare(findChild(panel, "headline").text, "Reserve 12.5 s")
        compare(shownEvents(panel)[0], "Song: before")

        testCase.Window.window.showNormal()
        tryVerify(() => App.windowSeen)
        compare(findChild(panel, "headline").text, "Reserve 20.0 s")
        compare(findChild(panel, "status").text, "Reserve 20 s · Stops in 89 min")
        // Every line that came meanwhile, newest first (the handler's own among them).
        const shown = shownEvents(panel)
        const before = shown.indexOf("Song: before")
        compare(shown.slice(0, before).filter(line => line.startsWith("Song:")),
                ["Song: while unseen 2", "Song: while unseen 1"])
        compare(Rig.pendingTimers, timersWhileSeen)
    }
}
