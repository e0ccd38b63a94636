import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "DetailsScreen"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 700

    Component {
        id: stackComponent

        StackView {
            width: 400
            height: 700
            initialItem: Item {}
        }
    }

    Component {
        id: detailsComponent
        DetailsScreen {}
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function openDetails() {
        const stack = createTemporaryObject(stackComponent, this)
        stack.push(detailsComponent, {}, StackView.Immediate)
        return stack
    }

    function test_shows_the_newest_60_events_newest_first() {
        const stack = openDetails()
        Rig.startPlaying("Alpha")
        const lines = []
        for (let i = 0; i < 70; ++i)
            lines.push("line " + i)
        Rig.sourceSays(lines)
        const log = findChild(stack.currentItem, "events")
        const shown = []
        for (let i = 0; i < log.children.length; ++i) {
            if (log.children[i].text !== undefined)
                shown.push(log.children[i].text.substring(10))
        }
        compare(shown.length, 60)
        compare(shown[0], "Song: line 69")
        compare(shown[59], "Song: line 10")
    }

    function test_the_card_shows_the_stats_and_not_playing_when_off() {
        const stack = openDetails()
        const headline = findChild(stack.currentItem, "headline")
        compare(headline.text, "Not playing")
        Rig.startPlaying("Alpha")
        Rig.publishStats({direct: true, connected: true, started: true})
        compare(headline.text, "Live (HLS)")
    }

    function test_back_data() {
        return [{tag: "Esc", key: true}, {tag: "back button", key: false}]
    }

    function test_back(data) {
        const stack = openDetails()
        compare(stack.currentItem.title, "Connection details")
        if (data.key)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(findChild(stack.currentItem, "back"))
        tryCompare(stack, "depth", 1)
    }

    function test_title_follows_the_language() {
        const stack = openDetails()
        App.settings.language = 1  // bs
        compare(stack.currentItem.title, "Detalji veze")
        compare(findChild(stack.currentItem, "back").Accessible.name, "Nazad")
    }
}
