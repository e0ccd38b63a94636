import QtQuick
import QtTest
import Orvanta

TestCase {
    name: "Icon"
    when: windowShown

    Component {
        id: iconComponent
        Icon {}
    }

    // The font turns the ligature into one glyph: a known name is far narrower than its letters.
    function test_a_name_draws_one_glyph() {
        const icon = createTemporaryObject(iconComponent, this, {name: "play_arrow", size: 24})
        verify(icon.contentWidth > 0)
        verify(icon.contentWidth <= 30, "width " + icon.contentWidth)
    }
}
