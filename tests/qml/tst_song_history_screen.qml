import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "SongHistoryScreen"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 700

    Component {
        id: hostComponent

        Item {
            property alias stack: stack
            property alias bar: bar

            width: testCase.width
            height: testCase.height

            StackView {
                id: stack

                anchors.fill: parent
                initialItem: Item {}
            }

            PlayerBar {
                id: bar

                anchors.bottom: parent.bottom
                width: parent.width
                stack: stack
            }
        }
    }

    property var host

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
        Rig.setLocalTime("2026-12-25T18:30:00")
    }

    // Opens the screen from the player bar's button, as a listener does.
    function open() {
        host = createTemporaryObject(hostComponent, testCase)
        mouseClick(findChild(host.bar, "songHistoryButton"))
        tryCompare(host.stack, "busy", false)
        compare(host.stack.depth, 2)
        return host.stack.currentItem
    }

    // The section headings and titles as the list shows them, top to bottom.
    function shown(screen) {
        const list = findChild(screen, "songList")
        const texts = []
        let day = ""
        for (let row = 0; row < list.count; ++row) {
            const item = list.itemAtIndex(row)
            if (item.day !== day)
                texts.push("[" + item.day + "]")
            day = item.day
            texts.push(findChild(item, "songTitle").text)
        }
        return texts
    }

    function test_empty_history_says_so_and_esc_goes_back() {
        const screen = open()
        verify(findChild(screen, "emptyText").visible)
        compare(findChild(screen, "emptyText").text, "No songs yet.")
        keyClick(Qt.Key_Escape)
        tryCompare(host.stack, "depth", 1)
    }

    function test_songs_newest_first_under_their_days_in_both_languages() {
        Rig.addSong("2026-11-02T21:00:00", "Alpha", "November song")
        Rig.addSong("2026-12-24T23:59:00", "Beta", "Yesterday's song")
        Rig.addSong("2026-12-25T08:05:00", "Alpha", "Morning song")
        Rig.addSong("2026-12-25T18:10:00", "Alpha", "<b>Evening</b> song")
        const screen = open()
        verify(!findChild(screen, "emptyText").visible)
        compare(shown(screen), ["[Today]", "<b>Evening</b> song", "Morning song",
                                "[Yesterday]", "Yesterday's song",
                                "[Monday, 2 November 2026]", "November song"])

        App.settings.language = 1  // bs, by position
        compare(shown(screen)[0], "[Danas]")
        compare(shown(screen)[3], "[Jučer]")
        compare(findChild(screen, "emptyText").text, "Još nema pjesama.")
    }

    function test_copy_and_search_the_web_take_the_title() {
        Rig.addSong("2026-12-25T18:10:00", "Alpha", "Artist & Co + Friends - Song")
        const screen = open()
        const entry = findChild(screen, "songList").itemAtIndex(0)
        mouseClick(findChild(entry, "copyButton"))
        compare(Rig.clipboardText, "Artist & Co + Friends - Song")
        mouseClick(findChild(entry, "searchButton"))
        compare(Rig.openedUrls,
                ["https://duckduckgo.com/?q=Artist%20%26%20Co%20%2B%20Friends%20-%20Song"])
    }

    function test_clear_asks_first() {
        Rig.addSong("2026-12-25T18:10:00", "Alpha", "Song")
        const screen = open()
        const dialog = findChild(screen, "clearDialog")
        mouseClick(findChild(screen, "clearButton"))
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog, "cancelButton"))
        tryCompare(dialog, "visible", false)
        verify(!findChild(screen, "emptyText").visible)

        mouseClick(findChild(screen, "clearButton"))
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog, "actionButton"))
        tryCompare(dialog, "visible", false)
        verify(findChild(screen, "emptyText").visible)
    }
}
