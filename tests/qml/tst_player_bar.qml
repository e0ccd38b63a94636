import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "PlayerBar"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 600

    Component {
        id: hostComponent

        Item {
            property alias stack: stack
            property alias bar: bar

            width: 400
            height: 600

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

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function test_without_a_station_it_reads_orvanta_and_not_playing() {
        const host = createTemporaryObject(hostComponent, this)
        compare(findChild(host.bar, "stationName").text, "Orvanta")
        compare(findChild(host.bar, "status").text, "Not playing")
        verify(!findChild(host.bar, "song").visible)
        verify(Qt.colorEqual(host.bar.color, App.appearance.colors.surfaceContainerHigh))
    }

    function test_song_line_data() {
        return [
            {tag: "a title while playing", title: "Song A", stop: false, song: "Song A"},
            {tag: "an empty title", title: "", stop: false, song: ""},
            {tag: "a title left after stopping", title: "Song A", stop: true, song: ""},
        ]
    }

    function test_song_line(data) {
        const host = createTemporaryObject(hostComponent, this)
        Rig.startPlaying("Alpha")
        Rig.publishStats({connected: true, started: true, title: data.title})
        if (data.stop) {
            App.controls.stop()
            Rig.settle()
        }
        const song = findChild(host.bar, "song")
        compare(song.visible, data.song !== "")
        if (song.visible) {
            compare(song.text, data.song)
            verify(Qt.colorEqual(song.color, App.appearance.colors.primary))
        }
        compare(findChild(host.bar, "stationName").text, "Alpha")
    }

    function test_outside_text_shows_as_it_is() {
        const host = createTemporaryObject(hostComponent, this)
        Rig.startPlaying("Alpha")
        Rig.publishStats({connected: true, started: true, title: "<img src=http://x/>"})
        const song = findChild(host.bar, "song")
        compare(song.text, "<img src=http://x/>")
        verify(song.contentWidth > 60, "as rich text the tag would draw no letters")
    }

    function test_a_tap_outside_the_buttons_opens_the_details() {
        const host = createTemporaryObject(hostComponent, this)
        mouseClick(findChild(host.bar, "playStop"))
        Rig.settle()
        verify(Rig.handler.playing)
        compare(host.stack.depth, 1)
        mouseClick(host.bar, 40, host.bar.height / 2)
        compare(host.stack.depth, 2)
        compare(host.stack.currentItem.title, "Connection details")
    }

    function test_the_keyboard_opens_the_details() {
        const host = createTemporaryObject(hostComponent, this)
        compare(host.bar.Accessible.name, "Connection details")
        host.bar.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(host.stack.depth, 2)
    }
}
