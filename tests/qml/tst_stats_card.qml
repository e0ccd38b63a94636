import QtQuick
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "StatsCard"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 360
    height: 600

    Component {
        id: cardComponent
        StatsCard {
            width: 360
            stats: Rig.handler.stats
            speed: Rig.handler.speed
        }
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    // The visible texts of the card, top to bottom; a row as "label | value".
    function shownTexts(card) {
        const texts = []
        const items = card.contentItem.children[0].children
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            if (!item.visible)
                continue
            if (item.text !== undefined)
                texts.push(item.text)
            else if (item.children.length === 2)
                texts.push(item.children[0].text + " | " + findChild(item, "rowValue").text)
        }
        return texts
    }

    function test_texts_data() {
        return [
            {tag: "HLS", fields: {direct: true, connected: true, started: true},
             texts: ["Live (HLS)", "Connection | connected", "Station | -", "Song | -",
                     "Format | HLS", "Speed | 1.00x", "Reconnects | 0", "Joined without loss | 0",
                     "Joined with a gap | 0", "Silence inserted | 0.0 s"]},
            {tag: "before the start",
             fields: {reserveSeconds: 3.46, connected: true, codec: "mp3", title: ""},
             texts: ["Reserve 3.5 s", "Filling the reserve before starting…",
                     "Connection | connected", "Station | -", "Song | ", "Format | MP3",
                     "Speed | 1.00x", "Reconnects | 0", "Joined without loss | 0",
                     "Joined with a gap | 0", "Silence inserted | 0.0 s", "History | 0:00",
                     "Behind live | live"]},
            {tag: "not connected yet", fields: {reconnects: 3},
             texts: ["Reserve 0.0 s", "Connecting…", "Connection | LOST", "Station | -",
                     "Song | -", "Format | -", "Speed | 1.00x", "Reconnects | 3",
                     "Joined without loss | 0", "Joined with a gap | 0",
                     "Silence inserted | 0.0 s", "History | 0:00", "Behind live | live"]},
        ]
    }

    function test_texts(data) {
        const card = createTemporaryObject(cardComponent, this)
        Rig.startPlaying("Alpha")
        Rig.publishStats(data.fields)
        compare(shownTexts(card), data.texts)
    }

    function test_without_a_snapshot_only_not_playing() {
        const card = createTemporaryObject(cardComponent, this)
        compare(shownTexts(card), ["Not playing"])
    }

    function test_a_long_value_wraps_right_aligned_in_the_right_half() {
        const card = createTemporaryObject(cardComponent, this)
        Rig.startPlaying("Alpha")
        Rig.publishStats({connected: true, started: true,
                          title: "A very long song title that needs more than one line here"})
        const rows = card.contentItem.children[0].children
        let songRow
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].children.length === 2 && rows[i].children[0].text === "Song")
                songRow = rows[i]
        }
        const label = songRow.children[0]
        const value = findChild(songRow, "rowValue")
        compare(label.text, "Song")
        verify(value.lineCount > 1, value.lineCount)
        verify(value.font.bold)
        compare(value.horizontalAlignment, Text.AlignRight)
        const middle = songRow.width / 2
        const left = value.mapToItem(songRow, 0, 0).x
        verify(left >= middle - 8 && left <= middle + 8, left + " of " + songRow.width)
        verify(left + value.width <= songRow.width + 0.5)
        verify(label.width >= middle - 8, label.width)
    }

    function test_a_long_name_or_title_ends_after_two_lines() {
        const card = createTemporaryObject(cardComponent, this)
        Rig.startPlaying("Alpha")
        const longText = "Radio s vrlo dugim imenom koje ne stane ni u jedan red ".repeat(8)
        Rig.publishStats({connected: true, started: true, stationName: longText, title: longText})
        const rows = card.contentItem.children[0].children
        let checked = 0
        for (let i = 0; i < rows.length; ++i) {
            const row = rows[i]
            if (row.children.length !== 2 || ["Station", "Song"].indexOf(row.children[0].text) < 0)
                continue
            const value = findChild(row, "rowValue")
            compare(value.lineCount, 2, row.children[0].text)
            verify(value.truncated, row.children[0].text)
            ++checked
        }
        compare(checked, 2)
    }

    function test_rows_follow_the_language() {
        const card = createTemporaryObject(cardComponent, this)
        Rig.startPlaying("Alpha")
        Rig.publishStats({connected: true, started: true, reserveSeconds: 9})
        App.settings.language = 1  // bs
        compare(shownTexts(card).slice(0, 2), ["Rezerva 9,0 s", "Veza | spojeno"])
    }
}
