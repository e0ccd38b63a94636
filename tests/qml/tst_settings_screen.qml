import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "SettingsScreen"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 480
    height: 1000

    Component {
        id: hostComponent

        StackView {
            id: stack

            width: testCase.width
            height: testCase.height
            initialItem: StationsScreen {
                stack: stack
            }
        }
    }

    // Every write, also one of the value already held.
    SignalSpy {
        id: writes

        target: App.settings
        signalName: "changed"
    }

    property var stack

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
        stack = createTemporaryObject(hostComponent, testCase)
        waitForRendering(stack.currentItem)
        mouseClick(findChild(stack.currentItem, "settingsButton"))
        tryCompare(stack, "busy", false)
        compare(stack.depth, 2)
    }

    function part(name) {
        const found = findChild(stack.currentItem, name)
        verify(found, name)
        return found
    }

    // Index -1 closes the list with Esc, choosing nothing.
    function choose(rowName, index) {
        const list = findChild(part(rowName), "choices")
        mouseClick(list)
        tryCompare(list.popup, "opened", true)
        if (index < 0)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(list.popup.contentItem.itemAtIndex(index))
        tryCompare(list.popup, "visible", false)
    }

    // Scrolls the page so that `item` is in view, for a click on it.
    function reveal(item) {
        const flick = part("settingsScroll").contentItem
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 16, flick.contentHeight - flick.height))
        waitForRendering(stack.currentItem)
    }

    function typeInto(box, text) {
        box.contentItem.forceActiveFocus()
        box.contentItem.selectAll()
        for (const digit of text)
            keyClick(digit)
        keyClick(Qt.Key_Return)
    }

    function test_each_alarm_control_writes_its_setting_data() {
        const box = name => findChild(part("alarmTimeRow"), name)
        return [
            {tag: "switch", act: () => mouseClick(part("alarmOnRow")), setting: "alarmOn",
                value: true},
            {tag: "hour +", act: () => mouseClick(box("hourBox").up.indicator),
                setting: "alarmHour", value: 8},
            {tag: "hour by arrow", act: () => { box("hourBox").forceActiveFocus(); keyClick(Qt.Key_Down) },
                setting: "alarmHour", value: 6},
            {tag: "hour typed", act: () => typeInto(box("hourBox"), "23"), setting: "alarmHour",
                value: 23},
            {tag: "minute +", act: () => mouseClick(box("minuteBox").up.indicator),
                setting: "alarmMinute", value: 1},
            {tag: "minute typed", act: () => typeInto(box("minuteBox"), "45"),
                setting: "alarmMinute", value: 45},
            {tag: "station", act: () => choose("alarmStationRow", 1), setting: "alarmStation",
                value: () => Rig.stations[0].id},
            {tag: "the last one played", act: () => choose("alarmStationRow", 0),
                setting: "alarmStation", value: ""},
        ]
    }

    function test_each_alarm_control_writes_its_setting(data) {
        reveal(part("alarmStationRow"))
        writes.clear()
        data.act()
        compare(writes.count, 1)
        // A station's id is known only once init() has made it.
        compare(App.settings[data.setting], typeof data.value === "function" ? data.value()
                                                                             : data.value)
    }

    function test_the_station_choices_follow_the_list() {
        App.settings.alarmStation = Rig.stations[0].id
        App.stations.rename(Rig.stations[0].id, "Alpha One")
        const list = findChild(part("alarmStationRow"), "choices")
        compare(String(list.displayText), "Alpha One")
        App.stations.remove(Rig.stations[0].id)
        compare(String(list.displayText), "The last one played")
    }

    function test_a_day_toggle_adds_or_removes_that_day_data() {
        return [
            {tag: "Saturday on", day: 6, days: [1, 2, 3, 4, 5, 6]},
            {tag: "Monday off", day: 1, days: [2, 3, 4, 5]},
            {tag: "Wednesday off", day: 3, days: [1, 2, 4, 5]},
            {tag: "Sunday on by Space", day: 7, key: Qt.Key_Space, days: [1, 2, 3, 4, 5, 7]},
            {tag: "Friday off by Enter", day: 5, key: Qt.Key_Return, days: [1, 2, 3, 4]},
        ]
    }

    function test_a_day_toggle_adds_or_removes_that_day(data) {
        const toggle = findChild(part("alarmDaysRow"), "day" + data.day)
        reveal(toggle)
        if (data.key === undefined) {
            mouseClick(toggle)
        } else {
            toggle.forceActiveFocus()
            keyClick(data.key)
        }
        compare(Array.from(App.settings.alarmDays), data.days)
        compare(toggle.checked, data.days.includes(data.day))
    }

    function test_day_names_are_short_and_in_the_interface_language_data() {
        return [{tag: "en", language: 2, monday: "Mon", sunday: "Sun", full: "Monday"},
                {tag: "bs", language: 1, monday: "pon", sunday: "ned", full: "ponedjeljak"}]
    }

    function test_day_names_are_short_and_in_the_interface_language(data) {
        App.settings.language = data.language
        const row = part("alarmDaysRow")
        compare(String(findChild(row, "day1").text), data.monday)
        compare(String(findChild(row, "day7").text), data.sunday)
        compare(String(findChild(row, "day1").Accessible.name), data.full)
    }

    function test_each_row_writes_its_setting_data() {
        return [
            {tag: "reserve off", row: "reserveRow", index: 0, setting: "reserveTarget", value: 0},
            {tag: "reserve 60 s", row: "reserveRow", index: 4, setting: "reserveTarget", value: 60},
            {tag: "reserve as it was", row: "reserveRow", index: 3, setting: "reserveTarget",
                value: 30},
            {tag: "reserve list closed", row: "reserveRow", index: -1, setting: "reserveTarget",
                value: 30},
            {tag: "refill", row: "refillRow", setting: "refill", value: false},
            {tag: "show the reserve", row: "showReserveRow", setting: "showReserve", value: false},
            {tag: "language bs", row: "languageRow", index: 1, setting: "language", value: 1},
            {tag: "language of the system", row: "languageRow", index: 0, setting: "language",
                value: 0},
            {tag: "theme dark", row: "themeRow", index: 2, setting: "theme", value: 2},
            {tag: "theme as it was", row: "themeRow", index: 1, setting: "theme", value: 1},
            {tag: "sleep timer", row: "sleepTimerRow", setting: "sleepTimer", value: false},
            {tag: "tray icon", row: "trayIconRow", setting: "trayIcon", value: true},
            {tag: "notify titles", row: "notifyTitlesRow", setting: "notifyTitles", value: true},
            {tag: "song overlap 3 s", row: "songOverlapRow", index: 3,
                setting: "songOverlapSeconds", value: 3},
        ]
    }

    // Every choice is written once, also the value already held or none: the setter saves each
    // time.
    function test_each_row_writes_its_setting(data) {
        reveal(part(data.row))
        writes.clear()
        if (data.index === undefined)
            mouseClick(part(data.row))
        else
            choose(data.row, data.index)
        compare(writes.count, 1)
        compare(App.settings[data.setting], data.value)
        compare(stack.depth, 2)
    }

    function test_a_switch_row_toggles_from_anywhere_data() {
        return [{tag: "title", x: 20, y: 16}, {tag: "explanation", x: 20, y: -14},
                {tag: "switch", x: -40, y: 0.5}, {tag: "space", key: Qt.Key_Space},
                {tag: "enter", key: Qt.Key_Return}]
    }

    // Offsets below zero count from the right or bottom edge; 0.5 is the middle.
    function test_a_switch_row_toggles_from_anywhere(data) {
        const row = part("refillRow")
        const at = (offset, size) => offset < 0 ? size + offset
                                                : offset < 1 ? size * offset : offset
        for (const expected of [false, true]) {
            if (data.key !== undefined) {
                row.forceActiveFocus()
                keyClick(data.key)
            } else {
                mouseClick(row, at(data.x, row.width), at(data.y, row.height))
            }
            compare(App.settings.refill, expected)
            compare(row.checked, expected)
        }
    }

    function test_language_turns_this_screen_and_the_one_below_at_once() {
        const settingsScreen = stack.currentItem
        choose("languageRow", 1)
        compare(stack.depth, 2)
        verify(stack.currentItem === settingsScreen)
        compare(settingsScreen.title, "Postavke")
        compare(part("languageRow").title, "Jezik")
        compare(findChild(part("themeRow"), "choices").displayText, "Svijetla")
        compare(findChild(part("languageRow"), "choices").displayText, "Bosanski")
        compare(findChild(stack.get(0), "settingsButton").Accessible.name, "Postavke")
    }

    function test_dark_theme_turns_the_open_screen_dark() {
        const screen = stack.currentItem
        verify(screen.background.color.hslLightness > 0.5)
        choose("themeRow", 2)
        verify(App.appearance.dark)
        verify(screen.background.color.hslLightness < 0.5)
        compare(screen.background.color, App.appearance.colors.background)
    }

    function test_back_data() {
        return [{tag: "Esc", key: true}, {tag: "back button", key: false}]
    }

    function test_back(data) {
        if (data.key)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(part("back"))
        tryCompare(stack, "depth", 1)
    }
}
