import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

// Names and titles from outside reach every view that shows them as plain text: markup stays
// visible as typed (a rich-text image in a list entry once took the program down), and very long,
// right-to-left, emoji and broken texts neither crash nor widen the window.
TestCase {
    id: testCase

    name: "OutsideText"
    when: windowShown

    Component {
        id: appComponent

        RadioApp {}
    }

    property var app

    function init() {
        app = null
    }

    function cleanup() {
        Rig.ringAlarm(false)
    }

    // `arrives` is what a catalog tile gets of the name: the catalog's names are cut at 200
    // UTF-16 units, and an answer that is not UTF-8 (a lone surrogate) fails the search.
    function test_a_name_is_shown_as_plain_text_everywhere_data() {
        const longName = "Long FM ".repeat(625)
        return [
            {tag: "image tag", name: "<img src=x> Evil FM"},
            {tag: "bold tag", name: "<b>Bold</b> FM"},
            {tag: "entity", name: "Radio &lt;1&gt; &amp; more"},
            {tag: "5000 characters", name: longName, arrives: longName.slice(0, 199)},
            {tag: "right to left", name: "راديو سوا FM"},
            {tag: "emoji", name: "Radio 📻🎶 FM"},
            {tag: "lone surrogate", name: "Broken \uD83D FM", arrives: null},
        ]
    }

    function test_a_name_is_shown_as_plain_text_everywhere(data) {
        Rig.reset([{name: data.name, url: "http://evil.test/live"}])
        showApp()
        const stations = findChild(app, "stationList")
        expectPlain("station tile", data.name)

        Rig.startPlaying(data.name)
        Rig.publishStats({connected: true, started: true, title: data.name,
                          stationName: data.name})
        Rig.sourceSays([data.name])
        waitForRendering(app.contentItem)
        expectPlain("panel, card and event log", data.name, 4)

        openTileMenuEntry(stations, 0)  // rename
        const rename = findChild(app, "renameDialog")
        tryVerify(() => rename.opened)
        expectPlain("rename dialog", data.name)
        rename.close()
        tryVerify(() => !rename.visible)

        openTileMenuEntry(stations, 2)  // delete
        const question = findChild(app, "deleteDialog")
        tryVerify(() => question.opened)
        expectPlain("delete question", "Delete " + data.name)
        question.close()
        tryVerify(() => !question.visible)

        tryVerify(() => findChild(app, "addDialog"))  // made after the first frame
        findChild(app, "addDialog").stationAdded("new-id", data.name)
        expectPlain("snack bar", "Added: " + data.name)

        App.settings.alarmStation = Rig.stations[0].id
        mouseClick(findChild(app, "settingsButton"))
        const stack = findChild(app, "stack")
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        const row = findChild(stack.currentItem, "alarmStationRow")
        const scroll = findChild(stack.currentItem, "settingsScroll").contentItem
        scroll.contentY = scroll.contentHeight - scroll.height
        waitForRendering(stack.currentItem)
        const list = findChild(row, "choices")
        compare(String(list.displayText), data.name)
        mouseClick(list)
        tryCompare(list.popup, "opened", true)
        expectPlain("alarm station list and its current value", data.name, 2)
        keyClick(Qt.Key_Escape)
        tryCompare(list.popup, "visible", false)

        Rig.ringAlarm(true)
        const ring = findChild(app, "alarmOverlay")
        tryVerify(() => ring.item && ring.item.opened)
        expectPlain("alarm ring screen", data.name, 2)
        Rig.ringAlarm(false)
        tryVerify(() => !ring.item)
    }

    function test_a_catalog_name_is_shown_as_plain_text_data() {
        return test_a_name_is_shown_as_plain_text_everywhere_data().filter(
                    row => row.arrives !== null)
    }

    function test_a_catalog_name_is_shown_as_plain_text(data) {
        Rig.reset([])
        showApp()
        const stack = findChild(app, "stack")
        mouseClick(findChild(app, "addButton"))
        const sheet = findChild(app, "addSheet")
        tryVerify(() => sheet.opened)
        mouseClick(findChild(sheet.contentItem, "catalogEntry"))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        Rig.answerCatalog([{stationuuid: "e", name: data.name, url: "http://evil.test/live",
                            codec: "MP3", bitrate: 128, countrycode: "BA", tags: "", hls: 0}])
        const shown = data.arrives || data.name
        tryVerify(() => findChild(stack.currentItem, "tiles").count === 1)
        waitForRendering(stack.currentItem)
        expectPlain("catalog tile", shown)

        mouseClick(findChild(stack.currentItem, "tiles").itemAt(0))
        tryCompare(Rig.checkedLinks, "length", 1)
        Rig.answerCheck({url: "http://evil.test/live"})
        tryCompare(Rig.stations, "length", 1)
        expectPlain("added notice", "Added: " + Rig.stations[0].name)
    }

    function showApp() {
        app = createTemporaryObject(appComponent, null, {visible: true})
        waitForRendering(app.contentItem)
    }

    function openTileMenuEntry(stations, entry) {
        const tile = stations.tileAt(0)
        mouseClick(findChild(tile, "menuButton"))
        const menu = findChild(tile, "stationMenu")
        tryVerify(() => menu.opened)
        mouseClick(menu.itemAt(entry))
        tryVerify(() => !menu.visible)
    }

    // The visible text items of the window and its popups whose text holds `text`.
    function itemsShowing(text) {
        const found = []
        const walk = item => {
            if (!item.visible)
                return
            if (typeof item.text === "string" && item.text.indexOf(text) >= 0)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(app.contentItem.parent)  // the window's root: the screens and the popups' overlay
        return found
    }

    // At least `count` items show `text`; each lays it out as plain text (an input field always
    // does) and stays within the window's width.
    function expectPlain(where, text, count) {
        const shown = itemsShowing(text)
        verify(shown.length >= (count || 1), where + ": shown " + shown.length + " times")
        for (const item of shown) {
            if (item.textFormat !== undefined)
                compare(item.textFormat, Text.PlainText, where + ": " + item)
            const right = item.mapToItem(null, item.width, 0).x
            verify(right <= app.width + 1, where + ": " + item + " reaches " + right)
        }
    }
}
