import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "CatalogScreen"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 480
    height: 900

    Component {
        id: hostComponent

        StackView {
            id: stack

            width: testCase.width
            height: testCase.height
            focus: true
            initialItem: StationsScreen {
                stack: stack
            }
        }
    }

    property var stack

    // A catalog entry as the catalog sends it.
    function entry(id, fields) {
        return Object.assign({stationuuid: id, name: "Station " + id,
                              url: "http://radio.test/" + id, codec: "MP3", bitrate: 128,
                              countrycode: "BA", tags: "pop,rock,folk,jazz", hls: 0}, fields || {})
    }

    function entries(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(entry(String(i)))
        return list
    }

    function init() {
        Rig.reset([{name: "Stored", url: "http://radio.test/stored"}])
        stack = createTemporaryObject(hostComponent, testCase)
        waitForRendering(stack.currentItem)
    }

    // Opens the catalog the way the user does: the add button, then the sheet's entry.
    function openCatalog() {
        mouseClick(findChild(stack.currentItem, "addButton"))
        const sheet = findChild(stack.currentItem, "addSheet")
        tryVerify(() => sheet.opened)
        mouseClick(findChild(sheet.contentItem, "catalogEntry"))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        waitForRendering(stack.currentItem)
    }

    function part(name) {
        const found = findChild(stack.currentItem, name)
        verify(found, name)
        return found
    }

    function tiles() {
        const repeater = part("tiles")
        const found = []
        for (let i = 0; i < repeater.count; ++i)
            found.push(repeater.itemAt(i))
        return found
    }

    function scrollToEnd() {
        const list = part("results")
        list.contentY = Math.max(0, list.contentHeight - list.height)
        waitForRendering(list)
    }

    function test_back_returns_to_the_stations_as_they_were_data() {
        return [{tag: "back button", key: false}, {tag: "Esc", key: true}]
    }

    function test_back_returns_to_the_stations_as_they_were(data) {
        const stations = stack.currentItem
        openCatalog()
        verify(part("progress").visible)
        verify(part("searchField").activeFocus)
        if (data.key)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(part("back"))
        tryCompare(stack, "depth", 1)
        compare(stack.currentItem, stations)
        compare(findChild(stations, "stationList").count, 1)
    }

    function test_first_page_shows_tiles_with_their_subtitles() {
        openCatalog()
        Rig.answerCatalog([entry("a"), entry("stored", {tags: "", bitrate: 0, codec: "AAC"}),
                           entry("h", {hls: 1, countrycode: ""})])
        const shown = tiles()
        compare(shown.map(tile => String(findChild(tile, "nameLabel").text)),
                ["Station a", "Station stored", "Station h"])
        compare(shown.map(tile => String(findChild(tile, "subtitleLabel").text)),
                ["BA · MP3 128 kbps · pop, rock, folk", "BA · AAC", "HLS · pop, rock, folk"])
        compare(shown.map(tile => findChild(tile, "addButton").visible), [true, false, true])
        verify(findChild(shown[1], "inListMark").visible)
        verify(findChild(part("countryChips"), "chip_BA").selected)
        verify(findChild(part("genreChips"), "chip_all").selected)
        verify(!part("pageButton").visible)
    }

    function test_added_station_gets_a_check_mark_and_joins_the_list() {
        openCatalog()
        Rig.answerCatalog([entry("a"), entry("b")])
        const tile = tiles()[1]
        mouseClick(findChild(tile, "addButton"))
        compare(Rig.checkedLinks, ["http://radio.test/b"])
        verify(findChild(tile, "adding").visible)
        verify(findChild(tiles()[0], "addButton").visible)
        Rig.answerCheck({url: "http://radio.test/b-stream"})
        verify(findChild(tile, "inListMark").visible)
        verify(!findChild(tile, "addButton").visible)
        compare(Rig.stations.map(station => station.name), ["Stored", "Station b"])
        compare(part("snackBar").text, "Added: Station b")
        verify(part("snackBar").visible)
        Rig.advance(4000)
        verify(!part("snackBar").visible)
    }

    function test_listen_plays_a_hit_without_adding_it() {
        openCatalog()
        Rig.answerCatalog([entry("a"), entry("b")])
        const listen = findChild(tiles()[1], "listenButton")
        compare(listen.Accessible.name, "Listen")
        mouseClick(listen)
        tryCompare(App.player, "stationName", "Station b")
        compare(Rig.handler.station.url, "http://radio.test/b")
        compare(Rig.checkedLinks, [])
        compare(Rig.stations.map(station => station.name), ["Stored"])
        verify(findChild(tiles()[1], "addButton").visible)
    }

    function test_failed_next_page_keeps_the_tiles_and_offers_try_again() {
        openCatalog()
        Rig.answerCatalog(entries(40))
        scrollToEnd()
        const button = part("pageButton")
        compare(button.text, "Show more")
        mouseClick(button)
        verify(part("pageProgress").visible)
        Rig.failCatalog()
        compare(tiles().length, 40)
        verify(button.visible)
        compare(button.text, "Try again")
        verify(!part("failedMessage").visible)
    }

    function test_result_area_without_hits_data() {
        return [
            {tag: "nothing found", fail: false, shown: "emptyMessage",
                button: "Search all countries"},
            {tag: "catalog unreachable", fail: true, shown: "failedMessage", button: "Try again"},
        ]
    }

    function test_result_area_without_hits(data) {
        openCatalog()
        if (data.fail)
            Rig.failCatalog()
        else
            Rig.answerCatalog([])
        const message = part(data.shown)
        verify(message.visible)
        verify(!part(data.fail ? "emptyMessage" : "failedMessage").visible)
        const button = findChild(message, "messageButton")
        compare(button.text, data.button)
        mouseClick(button)
        verify(part("progress").visible)
        Rig.answerCatalog([entry("a")])
        compare(tiles().length, 1)
        compare(findChild(part("countryChips"), "chip_all").selected, !data.fail)
    }

    function test_no_search_all_countries_button_when_all_are_chosen() {
        openCatalog()
        Rig.answerCatalog([])
        mouseClick(findChild(part("countryChips"), "chip_all"))
        Rig.answerCatalog([])
        verify(part("emptyMessage").visible)
        verify(!findChild(part("emptyMessage"), "messageButton").visible)
    }

    function test_credit_line_in_both_languages_data() {
        return [{tag: "en", language: 2, text: "Data: radio-browser.info"},
                {tag: "bs", language: 1, text: "Podaci: radio-browser.info"}]
    }

    function test_credit_line_in_both_languages(data) {
        App.settings.language = data.language
        openCatalog()
        Rig.answerCatalog([entry("a")])
        tryCompare(findChild(part("results"), "credit"), "text", data.text)
    }

    function test_enter_searches_at_once_and_tab_reaches_the_controls() {
        openCatalog()
        Rig.answerCatalog(entries(40))
        const field = part("searchField")
        keyClick(Qt.Key_X)
        compare(String(field.text), "x")
        keyClick(Qt.Key_Return)
        verify(part("progress").visible)
        Rig.answerCatalog(entries(40))
        const reached = []
        for (let i = 0; i < 160 && !part("pageButton").activeFocus; ++i) {
            keyClick(Qt.Key_Tab)
            reached.push(String(testCase.Window.activeFocusItem.objectName))
        }
        compare(reached.slice(0, 3), ["clearButton", "chip_all", "chip_BA"])
        verify(reached.indexOf("chip_religion") > 0)
        verify(reached.indexOf("listenButton") > reached.indexOf("chip_religion"))
        verify(reached.indexOf("addButton") > reached.indexOf("listenButton"))
        verify(part("pageButton").activeFocus)
    }
}
