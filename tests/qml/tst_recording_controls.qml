import QtQuick
import QtTest
import Orvanta
import OrvantaTest

// Record, Stop recording and Save song, their snack-bar texts, and Save in the song history.
TestCase {
    name: "RecordingControls"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 400
    height: 600

    Component {
        id: controlsComponent
        RecordingControls {}
    }

    Component {
        id: noticesComponent
        Item {
            width: 400
            height: 600
            readonly property SnackBar bar: shownBar
            SnackBar {
                id: shownBar
            }
            RecorderNotices {
                snackBar: shownBar
            }
        }
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function play(songs, firstKeptSeconds) {
        if (songs !== undefined)
            Rig.keepSongs(songs, firstKeptSeconds === undefined ? -1 : firstKeptSeconds)
        Rig.startPlaying("Alpha")
        Rig.publishStats({started: true, connected: true})
        Rig.settle()
    }

    function shown(controls) {
        return ["record", "saveSong"].filter(name => findChild(controls, name).visible)
    }

    function test_what_shows_data() {
        return [
            {tag: "audio kept, a song playing", songs: ["A - B"], shown: ["record", "saveSong"]},
            {tag: "audio kept, no title", songs: [], shown: ["record"]},
            {tag: "no audio kept (HLS)", songs: undefined, shown: []},
        ]
    }

    function test_what_shows(data) {
        const controls = createTemporaryObject(controlsComponent, this)
        play(data.songs)
        compare(controls.visible, data.shown.length > 0)
        if (controls.visible)
            compare(shown(controls), data.shown)
    }

    function test_record_and_stop_recording() {
        const controls = createTemporaryObject(controlsComponent, this)
        play(["A - B"])
        const record = findChild(controls, "record")
        compare(record.Accessible.name, "Record")
        waitForRendering(controls)
        mouseClick(record)
        verify(App.recorder.recording)
        compare(record.Accessible.name, "Stop recording")
        record.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(!App.recorder.recording)
        compare(Rig.songCalls, ["record", "stop recording"])
        compare(record.Accessible.name, "Record")
    }

    function test_stop_ends_the_recording() {
        play(["A - B"])
        App.recorder.startRecording()
        verify(App.recorder.recording)
        App.controls.stop()
        Rig.settle()
        verify(!App.recorder.recording)
    }

    function test_save_song_says_saving_then_saved() {
        const controls = createTemporaryObject(controlsComponent, this)
        const notices = createTemporaryObject(noticesComponent, this)
        const texts = []
        notices.bar.textChanged.connect(() => texts.push(notices.bar.text))
        play(["Older", "A - B"])
        App.settings.songOverlapSeconds = 2
        mouseClick(findChild(controls, "saveSong"))
        compare(Rig.songCalls, ["save 100 +2 s"])
        tryCompare(notices.bar, "text", "Saved: A - B")
        compare(texts, ["Saving: A - B", "Saved: A - B"])
    }

    // A long title and its file's name wrap within a narrow window instead of being cut.
    function test_a_long_notice_stays_whole_within_the_window() {
        const notices = createTemporaryObject(noticesComponent, this)
        const title = "Hari Mata Hari - Strah me da te volim i sve što ide uz to"
        App.recorder.songSaveFailed(title, title + " (part).mp3")
        const bar = notices.bar
        verify(bar.visible)
        verify(bar.width <= notices.width - 32, "the bar is " + bar.width + " wide")
        const text = findChild(bar, "snackText")
        verify(text.lineCount > 1)
        verify(!text.truncated)
    }

    function test_a_history_entry_whose_audio_is_kept_can_be_saved() {
        play(["First", "Second"])
        const alpha = Rig.stations[0].id
        Rig.addSongOf("2026-01-01T10:00:00", "other", "Other", "Gone")
        Rig.addSongOf("2026-01-01T10:04:00", alpha, "Alpha", "First")
        Rig.addSongOf("2026-01-01T10:08:00", alpha, "Alpha", "Second")
        const screen = createTemporaryObject(historyComponent, this)
        const list = findChild(screen, "songList")
        tryVerify(() => list.count === 3)
        waitForRendering(list)
        const saves = []
        for (let row = 0; row < 3; ++row)
            saves.push(findChild(list.itemAtIndex(row), "saveButton").visible)
        compare(saves, [true, true, false], "newest first; the other station's is not kept")
        const save = findChild(list.itemAtIndex(1), "saveButton")
        compare(save.Accessible.name, "Save")
        mouseClick(save)
        compare(Rig.songCalls, ["save 0 +0 s"])
        tryCompare(findChild(screen, "snackBar"), "text", "Saved: First")
    }

    // 125 s kept of a song whose start is gone: never announced as saved whole.
    function test_a_history_song_without_its_start_is_saved_as_a_part() {
        play(["First", "Second"], 125)
        const alpha = Rig.stations[0].id
        Rig.addSongOf("2026-01-01T10:04:00", alpha, "Alpha", "First")
        Rig.addSongOf("2026-01-01T10:08:00", alpha, "Alpha", "Second")
        const screen = createTemporaryObject(historyComponent, this)
        const list = findChild(screen, "songList")
        tryVerify(() => list.count === 2)
        waitForRendering(list)
        const bar = findChild(screen, "snackBar")
        const texts = []
        bar.textChanged.connect(() => texts.push(bar.text))
        mouseClick(findChild(list.itemAtIndex(1), "saveButton"))
        tryCompare(bar, "text", "Saved only in part: First (part).mp3")
        compare(texts, ["Saving the last 2:05 of: First", "Saved only in part: First (part).mp3"])
    }

    Component {
        id: historyComponent
        SongHistoryScreen {
            width: 400
            height: 600
        }
    }
}
