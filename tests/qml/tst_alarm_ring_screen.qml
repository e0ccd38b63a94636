import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "AlarmRingScreen"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 720

    Component {
        id: screenComponent

        AlarmRingScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: appComponent

        RadioApp {}
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
        Rig.advance(600000)  // an earlier test's snooze comes to its end
        Rig.setLocalTime("2024-05-06T07:05:00")
    }

    function text(root, name) {
        const label = findChild(root, name)
        verify(label, name)
        return String(label.text)
    }

    function test_the_clock_data() {
        return [
            {tag: "morning", time: "2024-05-06T07:05:00", later: 0, shown: "07:05"},
            {tag: "before midnight", time: "2024-05-06T23:59:00", later: 0, shown: "23:59"},
            {tag: "next minute within a second", time: "2024-05-06T07:05:59.500", later: 1000,
                shown: "07:06"},
            {tag: "midnight", time: "2024-05-06T23:59:59.900", later: 1000, shown: "00:00"},
        ]
    }

    function test_the_clock(data) {
        Rig.setLocalTime(data.time)
        const screen = createTemporaryObject(screenComponent, testCase)
        Rig.advance(data.later)
        compare(text(screen, "ringTime"), data.shown)
    }

    function test_the_lines_data() {
        return [
            {tag: "nothing yet", stations: [], language: 2, station: "Alarm",
                detail: "Connecting…"},
            {tag: "nothing yet, bs", stations: [], language: 1, station: "Alarm",
                detail: "Spajanje…"},
            {tag: "a title", stats: {started: true, connected: true, title: "Morning Song"},
                station: "Alpha", detail: "Morning Song"},
            {tag: "an empty title", stats: {started: true, connected: true, title: ""},
                station: "Alpha", detail: ""},
            {tag: "no title: the status, without the reserve",
                stats: {started: true, connected: true, reserveSeconds: 28}, station: "Alpha",
                detail: "Playing"},
        ]
    }

    function test_the_lines(data) {
        if (data.stations)
            Rig.reset(data.stations)
        if (data.language)
            App.settings.language = data.language
        if (data.stats) {
            Rig.startPlaying("Alpha")
            Rig.publishStats(data.stats)
        }
        const screen = createTemporaryObject(screenComponent, testCase)
        compare(text(screen, "ringStation"), data.station)
        compare(text(screen, "ringDetail"), data.detail)
        verify(findChild(screen, "ringStation").visible)
        verify(!findChild(screen, "ringFallback").visible)
    }

    function test_the_fallback_sentence_replaces_both_lines_data() {
        return [
            {tag: "en", language: 2, sentence: "The station does not answer; the built-in tone rings."},
            {tag: "bs", language: 1, sentence: "Stanica ne odgovara, zvoni rezervni zvuk."},
        ]
    }

    // Without a station the tone rings at once.
    function test_the_fallback_sentence_replaces_both_lines(data) {
        Rig.reset([])
        App.settings.language = data.language
        const app = createTemporaryObject(appComponent, null, {visible: true})
        Rig.ringAlarm(true)
        const overlay = findChild(app, "alarmOverlay").item
        tryVerify(() => overlay.opened)
        const screen = overlay.contentItem
        verify(Rig.handler.alarmFallback)
        const fallback = findChild(screen, "ringFallback")
        verify(fallback.visible)
        compare(String(fallback.text), data.sentence)
        verify(!findChild(screen, "ringStation").visible)
        verify(!findChild(screen, "ringDetail").visible)
    }

    function test_each_button_ends_the_alarm_data() {
        return [
            {tag: "snooze by click", button: "snoozeButton", snoozed: true},
            {tag: "stop by click", button: "stopAlarmButton", snoozed: false},
            {tag: "snooze by Space", keys: [Qt.Key_Space], snoozed: true},
            {tag: "snooze by Enter", keys: [Qt.Key_Return], snoozed: true},
            {tag: "stop by Tab and Enter", keys: [Qt.Key_Tab, Qt.Key_Return], snoozed: false},
            {tag: "Tab comes round to snooze", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return],
                snoozed: true},
            {tag: "Esc does nothing, then stop", keys: [Qt.Key_Escape, Qt.Key_Tab, Qt.Key_Space],
                snoozed: false},
        ]
    }

    // Either way playback stops, the ring screen goes, and its clock stops ticking with it; a
    // snooze leaves only the timer of its end.
    function test_each_button_ends_the_alarm(data) {
        const app = createTemporaryObject(appComponent, null, {visible: true})
        waitForRendering(app.contentItem)
        const idleTimers = Rig.pendingTimers
        const earlierLines = Rig.handler.logLines.length
        Rig.ringAlarm(true)
        Rig.startPlaying("Alpha")
        verify(Rig.handler.playing)
        const overlay = findChild(app, "alarmOverlay").item
        tryVerify(() => overlay.opened)
        if (data.button) {
            mouseClick(findChild(overlay.contentItem, data.button))
        } else {
            for (const key of data.keys) {
                verify(Rig.handler.alarmRinging)
                keyClick(key)
            }
        }
        Rig.settle()
        verify(!Rig.handler.alarmRinging)
        verify(!Rig.handler.playing)
        tryVerify(() => findChild(app, "alarmOverlay").item === null)
        const lines = Array.from(Rig.handler.logLines).slice(earlierLines)
        compare(lines.some(line => String(line).includes("Alarm odgođen do 07:15")), data.snoozed)
        tryVerify(() => Rig.pendingTimers === idleTimers + (data.snoozed ? 1 : 0))
    }

    function test_the_buttons_are_named_in_the_interface_language_data() {
        return [
            {tag: "en", language: 2, snooze: "Snooze 10 min", stop: "Stop"},
            {tag: "bs", language: 1, snooze: "Odgodi 10 min", stop: "Ugasi"},
        ]
    }

    function test_the_buttons_are_named_in_the_interface_language(data) {
        App.settings.language = data.language
        const screen = createTemporaryObject(screenComponent, testCase)
        const snooze = findChild(screen, "snoozeButton")
        const stop = findChild(screen, "stopAlarmButton")
        compare(String(snooze.text), data.snooze)
        compare(String(snooze.Accessible.name), data.snooze)
        compare(String(stop.text), data.stop)
        compare(String(stop.Accessible.name), data.stop)
        compare(snooze.height, 64)
        compare(stop.height, 64)
    }
}
