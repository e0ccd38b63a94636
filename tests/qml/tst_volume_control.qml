import QtQuick
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "VolumeControl"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 200

    Component {
        id: controlComponent
        VolumeControl {}
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    // The gain the player was given last: the cube of the level.
    function lastPlayerVolume() {
        const calls = Rig.playerCalls.filter(call => call.startsWith("volume "))
        return calls.length ? Number(calls[calls.length - 1].split(" ")[1]) : NaN
    }

    function test_shows_the_setting_with_accessible_names() {
        App.settings.volume = 0.6
        const control = createTemporaryObject(controlComponent, this)
        const slider = findChild(control, "volume")
        compare(slider.Accessible.name, "Volume")
        compare(slider.from, 0)
        compare(slider.to, 100)
        compare(slider.value, 60)
        const mute = findChild(control, "mute")
        compare(mute.Accessible.name, "Mute")
        compare(mute.Accessible.checked, false)
        compare(mute.glyph.name, "volume_up")
    }

    function test_keys_and_wheel_move_it_by_five_percent_data() {
        return [
            {tag: "right", move: s => keyClick(Qt.Key_Right), level: 0.55},
            {tag: "up", move: s => keyClick(Qt.Key_Up), level: 0.55},
            {tag: "left", move: s => keyClick(Qt.Key_Left), level: 0.45},
            {tag: "down", move: s => keyClick(Qt.Key_Down), level: 0.45},
            {tag: "wheel up", move: s => mouseWheel(s, s.width / 2, s.height / 2, 0, 120),
             level: 0.55},
            {tag: "wheel down", move: s => mouseWheel(s, s.width / 2, s.height / 2, 0, -120),
             level: 0.45},
        ]
    }

    function test_keys_and_wheel_move_it_by_five_percent(data) {
        App.settings.volume = 0.5
        const control = createTemporaryObject(controlComponent, this)
        const slider = findChild(control, "volume")
        slider.forceActiveFocus()
        data.move(slider)
        fuzzyCompare(App.settings.volume, data.level, 1e-9)
        fuzzyCompare(lastPlayerVolume(), Math.pow(data.level, 3), 1e-4)
    }

    function test_tab_reaches_the_mute_button_and_then_the_slider() {
        const control = createTemporaryObject(controlComponent, this)
        const mute = findChild(control, "mute")
        mute.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(findChild(control, "volume").activeFocus)
    }

    function test_mute_silences_and_brings_the_level_back() {
        App.settings.volume = 0.7
        const control = createTemporaryObject(controlComponent, this)
        const mute = findChild(control, "mute")
        mouseClick(mute)
        compare(App.settings.volume, 0)
        compare(lastPlayerVolume(), 0)
        compare(mute.Accessible.checked, true)
        compare(mute.glyph.name, "volume_off")
        compare(findChild(control, "volume").value, 0)
        mute.forceActiveFocus()
        keyClick(Qt.Key_Space)
        fuzzyCompare(App.settings.volume, 0.7, 1e-9)
        compare(mute.glyph.name, "volume_up")
    }

    function test_a_change_from_elsewhere_moves_the_slider() {
        const control = createTemporaryObject(controlComponent, this)
        App.settings.volume = 0.25
        compare(findChild(control, "volume").value, 25)
        compare(findChild(control, "mute").glyph.name, "volume_down")
    }
}
