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
        ]
    }

    // Every choice is written once, also the value already held or none: the setter saves each
    // time.
    function test_each_row_writes_its_setting(data) {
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
