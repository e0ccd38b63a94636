import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

// Counted texts (minutes, seconds) go through the translations with their count, in each
// language.
TestCase {
    id: testCase

    name: "CountedTexts"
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

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function test_counted_texts_data() {
        return [{tag: "en", language: 2, off: "Off"}, {tag: "bs", language: 1, off: "Isključeno"}]
    }

    function test_counted_texts(data) {
        App.settings.language = data.language
        const stack = createTemporaryObject(hostComponent, testCase)
        waitForRendering(stack.currentItem)
        const screen = stack.currentItem

        Rig.startPlaying("Alpha")
        mouseClick(findChild(screen, "sleepButton"))
        const sheet = findChild(screen, "sleepSheet")
        tryVerify(() => sheet.opened)
        compare([15, 30, 45, 60, 90].map(
                    minutes => String(findChild(sheet.contentItem, "chip" + minutes).text)),
                ["15 min", "30 min", "45 min", "60 min", "90 min"])
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)

        mouseClick(findChild(screen, "settingsButton"))
        tryCompare(stack, "depth", 2)
        const choices = findChild(findChild(stack.currentItem, "reserveRow"), "choices")
        compare(Array.from(choices.model), [data.off, "10 s", "20 s", "30 s", "60 s"])
    }
}
