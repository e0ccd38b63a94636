import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "StationsScreen"
    when: windowShown
    visible: true  // a TestCase is hidden by default, and clicks reach only visible items
    width: 960
    height: 680

    readonly property var three: [{name: "Alpha", url: "http://alpha.test/live"},
                                  {name: "Beta", url: "http://beta.test/live"},
                                  {name: "Gamma", url: "http://gamma.test/live"}]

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

    property var screen

    function init() {
        Rig.reset(three)
    }

    function show(screenWidth) {
        const stack = createTemporaryObject(hostComponent, testCase)
        stack.width = screenWidth || 960
        screen = stack.currentItem
        waitForRendering(screen)
        return screen
    }

    // The dialogs and sheets are made after the first frame, between frames.
    function part(name) {
        tryVerify(() => findChild(screen, name), 5000, name)
        return findChild(screen, name)
    }

    function itemWithText(item, text) {
        if (item.text === text && item.visible)
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = itemWithText(item.children[index], text)
            if (found)
                return found
        }
        return null
    }

    function tile(row) {
        return part("stationList").tileAt(row)
    }

    function names() {
        return Rig.stations.map(station => String(station.name))
    }

    function openMenuEntry(row, entry) {
        const menuButton = findChild(tile(row), "menuButton")
        mouseClick(menuButton)
        const menu = findChild(tile(row), "stationMenu")
        tryVerify(() => menu.opened)
        mouseClick(menu.itemAt(entry))
        tryVerify(() => !menu.visible)
    }

    function test_list_shows_the_empty_text_or_the_tiles_and_the_hint_from_two_data() {
        return [{tag: "none", count: 0, empty: true, hint: false},
                {tag: "one", count: 1, empty: false, hint: false},
                {tag: "two", count: 2, empty: false, hint: true}]
    }

    function test_list_shows_the_empty_text_or_the_tiles_and_the_hint_from_two(data) {
        Rig.reset(three.slice(0, data.count))
        show()
        compare(part("stationList").count, data.count)
        compare(part("emptyText").visible, data.empty)
        compare(part("emptyText").text, "No stations yet. Add one with the + button.")
        compare(part("hint").visible, data.hint)
        compare(part("hint").text, "Drag a station by ≡ to change the order.")
        if (data.count > 0)
            compare(part("listEnd").height, 88)
    }

    function test_subtitle_is_the_host_or_the_whole_text_data() {
        return [{tag: "host", url: "http://b.example:8000/live", subtitle: "b.example"},
                {tag: "no host", url: "/no/host", subtitle: ""},
                {tag: "unparsable", url: "http://bad host/", subtitle: "http://bad host/"}]
    }

    function test_subtitle_is_the_host_or_the_whole_text(data) {
        Rig.reset([{name: "<b>Alpha</b>", url: data.url}])
        show()
        compare(tile(0).host, data.subtitle)
        compare(findChild(tile(0), "hostLabel").text, data.subtitle)
        // A station's name is shown as it is, never as markup.
        compare(findChild(tile(0), "nameLabel").textFormat, Text.PlainText)
    }

    function test_tapping_a_tile_stops_or_switches_data() {
        return [{tag: "stops the playing one", first: 0, started: true, tap: 0, station: "",
                    playing: false},
                {tag: "stops the one starting", first: 0, started: false, tap: 0, station: "",
                    playing: false},
                {tag: "switches to another", first: 0, started: true, tap: 1,
                    station: "Beta", playing: true}]
    }

    function test_tapping_a_tile_stops_or_switches(data) {
        show()
        mouseClick(tile(data.first))
        Rig.settle()
        if (data.started)
            Rig.startPlaying("Alpha")
        verify(Rig.handler.playing)
        verify(tile(0).playingHere)
        // The bars only once the audio plays; while connecting the logo stays.
        verify(!findChild(tile(0), "equalizer").visible)
        if (data.started) {
            Rig.publishStats({connected: true, started: true})
            verify(findChild(tile(0), "equalizer").visible)
        }
        verify(!tile(1).playingHere)

        mouseClick(tile(data.tap))
        Rig.settle()
        compare(Rig.handler.playing, data.playing)
        if (data.playing)
            compare(String(Rig.handler.station.name), data.station)
        verify(!tile(0).playingHere)
        compare(tile(1).playingHere, data.playing)
    }

    function test_enter_on_a_focused_tile_plays_it() {
        show()
        tile(2).forceActiveFocus()
        keyClick(Qt.Key_Return)
        Rig.settle()
        compare(String(Rig.handler.station.name), "Gamma")
    }

    function test_rename_stores_the_trimmed_text_and_ignores_blank_or_cancel_data() {
        return [{tag: "trimmed", answer: "  New name  ", name: "New name"},
                {tag: "blank", answer: "   ", name: "Beta"},
                {tag: "cancel", answer: undefined, name: "Beta"}]
    }

    function test_edit_opens_the_station_in_the_add_dialog_and_an_add_after_it_is_empty() {
        show()
        openMenuEntry(1, 1)
        const dialog = part("addDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.title, "Edit station")
        compare(findChild(findChild(dialog.contentItem, "nameField"), "input").text, "Beta")
        dialog.reject()
        tryVerify(() => !dialog.visible)

        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.title, "Add station")
        compare(findChild(findChild(dialog.contentItem, "nameField"), "input").text, "")
        dialog.reject()
        tryVerify(() => !dialog.visible)
    }

    function test_rename_stores_the_trimmed_text_and_ignores_blank_or_cancel(data) {
        show()
        openMenuEntry(1, 0)
        const dialog = part("renameDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.currentName, "Beta")
        if (data.answer === undefined) {
            dialog.reject()
        } else {
            dialog.close()
            dialog.accepted(data.answer)
        }
        Rig.settle()
        compare(names(), ["Alpha", data.name, "Gamma"])
    }

    function test_delete_asks_and_only_delete_removes_data() {
        return [{tag: "Escape", answer: "escape", left: ["Alpha", "Beta", "Gamma"]},
                {tag: "Cancel", answer: "cancelButton", left: ["Alpha", "Beta", "Gamma"]},
                {tag: "Delete", answer: "actionButton", left: ["Alpha", "Gamma"]}]
    }

    function test_delete_asks_and_only_delete_removes(data) {
        show()
        openMenuEntry(1, 2)
        const dialog = part("deleteDialog")
        tryVerify(() => dialog.opened)
        compare(part("deleteTitle").text, "Delete Beta?")
        if (data.answer === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(findChild(dialog, data.answer))
        tryVerify(() => !dialog.visible)
        Rig.settle()
        compare(names(), data.left)
    }

    function test_sleep_button_follows_the_setting_and_playback_data() {
        return [{tag: "setting off", setting: false, play: false, visible: false},
                {tag: "not playing", setting: true, play: false, visible: true, enabled: false,
                    tip: "Start a station first"},
                {tag: "playing", setting: true, play: true, visible: true, enabled: true,
                    tip: "Sleep timer"}]
    }

    function test_sleep_button_follows_the_setting_and_playback(data) {
        App.settings.sleepTimer = data.setting
        show()
        if (data.play)
            mouseClick(tile(0))
        Rig.settle()
        const sleepButton = part("sleepButton")
        compare(sleepButton.visible, data.visible)
        verify(part("settingsButton").visible)
        if (!data.visible)
            return
        compare(sleepButton.button.glyph.name, "timer")
        compare(sleepButton.button.enabled, data.enabled)
        compare(sleepButton.tip, data.tip)
        compare(sleepButton.button.Accessible.name, data.tip)
    }

    function test_timer_off_is_offered_only_while_a_timer_runs() {
        show()
        mouseClick(tile(0))
        Rig.startPlaying("Alpha")
        const sheet = part("sleepSheet")
        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        verify(!part("timerOffEntry").visible)
        // Repeater items are no QObject children: they are found from the sheet's own items.
        mouseClick(findChild(sheet.contentItem, "chip30"))
        tryVerify(() => !sheet.visible)
        Rig.settle()
        verify(Rig.handler.sleepUntil !== undefined)
        verify(part("sleepButton").button.checked)

        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        verify(part("timerOffEntry").visible)
        mouseClick(part("timerOffEntry"))
        tryVerify(() => !sheet.visible)
        Rig.settle()
        verify(Rig.handler.sleepUntil === undefined)
        verify(!part("sleepButton").button.checked)
    }

    function openSleepSheetWithATimer() {
        mouseClick(tile(0))
        Rig.startPlaying("Alpha")
        App.controls.startSleepTimer(30)
        Rig.settle()
        const sheet = part("sleepSheet")
        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        return sheet
    }

    // Within the sheet's content, which its scroller shows whole or scrolls through, and
    // within the window's width.
    function verifyInSheet(sheet, item) {
        const scroller = sheet.contentItem
        const top = item.mapToItem(scroller.contentItem, 0, 0).y
        verify(top >= 0 && top + item.height <= scroller.contentHeight + 0.5,
               item.objectName + " cut off")
        const left = item.mapToItem(null, 0, 0).x
        verify(left >= 0 && left + item.width <= testCase.Window.window.width,
               item.objectName + " beside the window")
    }

    function test_the_sleep_sheet_fits_its_content_data() {
        return [{tag: "960x680", width: 960, height: 680},
                {tag: "960x850", width: 960, height: 850},
                {tag: "380x720", width: 380, height: 720},
                {tag: "380x520", width: 380, height: 520}]
    }

    function test_the_sleep_sheet_fits_its_content(data) {
        const window = testCase.Window.window
        const size = [window.width, window.height]
        window.width = data.width
        window.height = data.height
        try {
            show(data.width)
            const sheet = openSleepSheetWithATimer()
            const off = part("timerOffEntry")
            verify(off.visible)
            verify(sheet.height <= window.height)
            for (const name of ["chip15", "chip90", "minutesField", "timerOffEntry"])
                verifyInSheet(sheet, findChild(sheet.contentItem, name))
            const scroller = sheet.contentItem
            verify(scroller.contentHeight <= scroller.height + 0.5
                   || sheet.height === window.height - 48, "neither whole nor scrolling")
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
            const bottom = off.mapToItem(scroller, 0, off.height).y
            verify(bottom <= scroller.height + 0.5, "the entry ends below the sheet at " + bottom)
            verify(off.mapToItem(null, 0, off.height).y <= window.height + 0.5)
            mouseClick(off)
            tryVerify(() => !sheet.visible)
            Rig.settle()
            verify(Rig.handler.sleepUntil === undefined)
        } finally {
            window.width = size[0]
            window.height = size[1]
        }
    }

    function test_a_length_of_ones_own_data() {
        return [{tag: "7 by Enter", typed: "7", enter: true, minutes: 7},
                {tag: "600 by the button", typed: "600", enter: false, minutes: 600},
                {tag: "601 is refused", typed: "601", enter: true},
                {tag: "0 is refused", typed: "0", enter: false}]
    }

    function test_a_length_of_ones_own(data) {
        Rig.setLocalTime("2024-05-06T22:00:00")
        show()
        mouseClick(tile(0))
        Rig.startPlaying("Alpha")
        const sheet = part("sleepSheet")
        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        const field = findChild(findChild(sheet.contentItem, "minutesField"), "input")
        mouseClick(field)
        for (const digit of data.typed)
            keyClick(digit)
        const start = findChild(sheet.contentItem, "ownLengthButton")
        compare(start.enabled, data.minutes !== undefined)
        if (data.enter)
            keyClick(Qt.Key_Return)
        else if (start.enabled)
            mouseClick(start)
        if (data.minutes === undefined) {
            verify(sheet.opened)
            return
        }
        tryVerify(() => !sheet.visible)
        Rig.settle()
        const ends = new Date(Rig.handler.sleepUntil)
        compare(ends.getTime() - new Date("2024-05-06T22:00:00").getTime(),
                data.minutes * 60000)
    }

    // The focus ring of the control that has the keyboard's focus.
    function verifyFocusRingShown(control) {
        verify(control.activeFocus, control.objectName)
        const ring = findChild(control.background, "focusRing")
        verify(ring, control.objectName + " draws no focus")
        verify(ring.visible, control.objectName + " hides its focus")
    }

    function test_tab_shows_the_focus_in_the_delete_question() {
        show()
        openMenuEntry(1, 2)
        const dialog = part("deleteDialog")
        tryVerify(() => dialog.opened)
        const cancel = findChild(dialog.footer, "cancelButton")
        const action = findChild(dialog.footer, "actionButton")
        verify(cancel.activeFocus)
        keyClick(Qt.Key_Tab)
        verifyFocusRingShown(action)
        verify(!findChild(cancel.background, "focusRing").visible)
        keyClick(Qt.Key_Tab)
        verifyFocusRingShown(cancel)
        keyClick(Qt.Key_Space)
        tryVerify(() => !dialog.visible)
        Rig.settle()
        compare(names(), ["Alpha", "Beta", "Gamma"])
    }

    function test_tab_shows_the_focus_on_the_sleep_chips() {
        show()
        mouseClick(tile(0))
        Rig.startPlaying("Alpha")
        const sheet = part("sleepSheet")
        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        keyClick(Qt.Key_Tab)
        verifyFocusRingShown(findChild(sheet.contentItem, "chip30"))
    }

    function test_a_clicked_tile_takes_the_keyboard() {
        show()
        mouseClick(tile(1), tile(1).width / 2, tile(1).height / 2)
        Rig.settle()
        const clicked = tile(1)
        verify(clicked.activeFocus)
        compare(findChild(clicked, "tileBody").border.width, 0)
        keyClick(Qt.Key_Up, Qt.ControlModifier)
        Rig.settle()
        compare(names(), ["Beta", "Alpha", "Gamma"])
        verify(clicked.activeFocus)
        compare(findChild(clicked, "tileBody").border.width, 2)
    }

    function test_the_app_bar_shows_a_set_alarm_data() {
        return [{tag: "off", on: false, days: [1], shown: false},
                {tag: "on without a day", on: true, days: [], shown: false},
                {tag: "on", on: true, days: [1, 2], shown: true, text: "06:30",
                    name: "Alarm at 06:30"},
                {tag: "snoozed", on: false, days: [], snooze: true, shown: true,
                    text: "Snoozed until 07:40", name: "Alarm snoozed until 07:40"}]
    }

    function test_the_app_bar_shows_a_set_alarm(data) {
        Rig.setLocalTime("2024-05-06T07:30:00")
        App.settings.alarmHour = 6
        App.settings.alarmMinute = 30
        App.settings.alarmDays = data.days
        App.settings.alarmOn = data.on
        if (data.snooze) {
            Rig.ringAlarm(true)
            Rig.ringAlarm(false)  // snoozes
        }
        try {
            show()
            const indicator = part("alarmIndicator")
            compare(indicator.visible, data.shown)
            compare(screen.alarmSet, data.shown)
            if (!data.shown)
                return
            compare(findChild(indicator, "alarmText").text, data.text)
            compare(indicator.Accessible.name, data.name)
            mouseClick(indicator)
            const stack = screen.StackView.view
            tryVerify(() => stack.depth === 2 && stack.currentItem.StackView.status === StackView.Active)
            const heading = findChild(stack.currentItem, "alarmHeading")
            const page = findChild(stack.currentItem, "settingsScroll").contentItem
            const top = heading.mapToItem(page, 0, 0).y
            verify(top >= 0 && top + heading.height <= page.height, "the alarm section at " + top)
        } finally {
            Rig.advance(600000)  // the snooze's end
        }
    }

    function test_the_add_button_leaves_the_last_tile_free_data() {
        return [{tag: "narrow", width: 400}, {tag: "wide", width: 960}]
    }

    function test_the_add_button_leaves_the_last_tile_free(data) {
        const many = []
        for (let i = 0; i < 14; ++i)
            many.push({name: "Station " + i, url: "http://s" + i + ".test/live"})
        Rig.reset(many)
        show(data.width)
        const scroller = findChild(part("stationList"), "listEnd").parent.parent.parent
        scroller.contentY = scroller.contentHeight - scroller.height
        waitForRendering(screen)
        const last = tile(many.length - 1)
        const button = part("addButton")
        const tileBottom = last.mapToItem(screen, 0, last.height).y
        verify(tileBottom <= button.mapToItem(screen, 0, 0).y,
               "the last tile ends at " + tileBottom)
    }

    function test_dismissing_the_sleep_sheet_changes_nothing() {
        show()
        mouseClick(tile(0))
        Rig.startPlaying("Alpha")
        const sheet = part("sleepSheet")
        mouseClick(part("sleepButton"))
        tryVerify(() => sheet.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
        Rig.settle()
        verify(Rig.handler.sleepUntil === undefined)
    }

    function test_width_decides_bar_or_panel_and_the_add_button_side_data() {
        return [{tag: "839", width: 839, wide: false}, {tag: "840", width: 840, wide: true}]
    }

    function test_width_decides_bar_or_panel_and_the_add_button_side(data) {
        show(data.width)
        compare(part("playerBar").visible, !data.wide)
        compare(part("panel").visible, data.wide)
        compare(findChild(screen, "events") !== null, data.wide)  // a hidden panel follows nothing
        const addButton = part("addButton")
        const center = addButton.mapToItem(screen, addButton.width / 2, 0).x
        compare(center < screen.width / 2, data.wide)
        const list = part("stationList")
        if (data.wide) {
            compare(part("panel").width, 380)
            verify(list.width <= 760)
        } else {
            compare(list.width, screen.width)
            // The bar lies below the list.
            compare(list.mapToItem(screen, 0, list.height).y, part("playerBar").mapToItem(screen, 0, 0).y)
        }
    }

    function test_resizing_across_840_switches_the_layout() {
        const stack = createTemporaryObject(hostComponent, testCase, {width: 960})
        screen = stack.currentItem
        verify(part("panel").visible)
        stack.width = 600
        verify(!part("panel").visible)
        verify(part("playerBar").visible)
        stack.width = 900
        verify(part("panel").visible)
        verify(!part("playerBar").visible)
    }

    // Moves the pointer in steps, as a hand does, from the middle of `item` by `dy`.
    function dragBy(item, dy, holdFirst) {
        const list = part("stationList")
        const start = item.mapToItem(list, item.width / 2, item.height / 2)
        mousePress(list, start.x, start.y)
        if (holdFirst)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
        const steps = 10
        for (let i = 1; i <= steps; ++i)
            mouseMove(list, start.x, start.y + dy * i / steps, -1, Qt.LeftButton)
        mouseRelease(list, start.x, start.y + dy)
    }

    function test_dropping_a_tile_puts_it_in_the_new_place_data() {
        return [{tag: "first by the handle to between second and third", rows: 1,
                    order: ["Beta", "Alpha", "Gamma"]},
                {tag: "third by the handle to the top", from: 2, rows: -2,
                    order: ["Gamma", "Alpha", "Beta"]},
                {tag: "in place", rows: 0.2, order: ["Alpha", "Beta", "Gamma"]},
                {tag: "first after a long press to the end", rows: 2, hold: true,
                    order: ["Beta", "Gamma", "Alpha"]}]
    }

    function test_dropping_a_tile_puts_it_in_the_new_place(data) {
        show()
        const from = data.from || 0
        const moved = tile(from)
        const grip = data.hold ? findChild(moved, "nameLabel") : findChild(moved, "dragHandle")
        let resets = 0
        const counter = App.stations.modelReset.connect(() => ++resets)
        dragBy(grip, data.rows * moved.height, data.hold)
        Rig.settle()
        compare(names(), data.order)
        compare(resets, 0)
        // The same tiles, moved: the dragged one now stands at its new row.
        compare(tile(data.order.indexOf(moved.name)), moved)
        compare(moved.offset, 0)
    }

    function test_ctrl_up_and_down_move_the_focused_tile_data() {
        return [{tag: "down", row: 0, key: Qt.Key_Down, order: ["Beta", "Alpha", "Gamma"]},
                {tag: "up", row: 2, key: Qt.Key_Up, order: ["Alpha", "Gamma", "Beta"]},
                {tag: "up at the top", row: 0, key: Qt.Key_Up, order: ["Alpha", "Beta", "Gamma"]},
                {tag: "down at the end", row: 2, key: Qt.Key_Down,
                    order: ["Alpha", "Beta", "Gamma"]}]
    }

    function test_ctrl_up_and_down_move_the_focused_tile(data) {
        show()
        const moved = tile(data.row)
        moved.forceActiveFocus()
        keyClick(data.key, Qt.ControlModifier)
        Rig.settle()
        compare(names(), data.order)
        verify(moved.activeFocus)
    }

    function test_added_by_link_shows_the_notice() {
        show()
        const sheet = part("addSheet")
        mouseClick(part("addButton"))
        tryVerify(() => sheet.opened)
        mouseClick(part("linkEntry"))
        const dialog = part("addDialog")
        tryVerify(() => dialog.opened)
        dialog.close()
        dialog.stationAdded("new-id", "Zeta")
        const notice = part("snackBar")
        verify(notice.visible)
        compare(notice.text, "Added: Zeta")
    }

    function test_import_from_the_add_sheet_shows_the_sum_data() {
        return [{tag: "two new, one known, one refused",
                 text: "#EXTM3U\n#EXTINF:-1,Delta\nhttp://delta.test/live\n"
                       + "http://alpha.test/live\nhttp://epsilon.test/\nfile:///music/a.mp3\n",
                 notice: "Added 2, 1 were already in the list; entries that are not web links: 1",
                 names: ["Alpha", "Beta", "Gamma", "Delta", "epsilon.test"]},
                {tag: "no station", text: "[playlist]\nNumberOfEntries=0\n",
                 notice: "No stations found in this file", names: ["Alpha", "Beta", "Gamma"]}]
    }

    function test_import_from_the_add_sheet_shows_the_sum(data) {
        show()
        const sheet = part("addSheet")
        mouseClick(part("addButton"))
        tryVerify(() => sheet.opened)
        mouseClick(part("importEntry"))
        const dialog = part("importDialog")
        tryVerify(() => dialog.visible)
        dialog.selectedFile = Rig.textFile("list.m3u", data.text)
        dialog.accepted()  // as the dialog does with the file chosen; accept() would clear it
        dialog.close()
        tryVerify(() => !dialog.visible)
        tryCompare(part("snackBar"), "text", data.notice)
        compare(names(), data.names)
    }

    // Read a slice of lines per pass of the loop; the comments make it long without a tile each.
    function test_a_long_import_shows_how_far_it_has_come() {
        show()
        let text = "#EXTM3U\n"
        for (let line = 0; line < 5000; ++line)
            text += line % 1000 === 0 ? "http://s" + line + ".test/\n" : "# a comment\n"
        const progress = part("importProgress")
        const shares = []
        const follow = () => { if (progress.visible) shares.push(progress.percent) }
        App.stationFiles.importProgressChanged.connect(follow)
        App.stationFiles.importFrom(Rig.textFile("long.m3u", text))
        verify(progress.visible)
        tryCompare(part("snackBar"), "text", "Added 5, 0 were already in the list")
        App.stationFiles.importProgressChanged.disconnect(follow)
        verify(!progress.visible)
        verify(shares.length > 3, shares)
        verify(shares.some(percent => percent > 0 && percent < 100), shares)
        compare(Rig.stations.length, 8)
    }

    // Through Qt's own save dialog, as a user exports: the name typed and Enter (Qt 6.4 takes the
    // name then and only then enables the button), then its Save button.
    function test_export_from_the_menu_writes_the_list_and_says_so() {
        show()
        mouseClick(part("moreButton"))
        const menu = part("moreMenu")
        tryVerify(() => menu.opened)
        mouseClick(part("exportItem"))
        const dialog = part("exportDialog")
        tryVerify(() => dialog.visible)
        const folder = Rig.textFile("exported.m3u", "").replace(/\/exported\.m3u$/, "")
        dialog.currentFolder = folder
        const field = findChild(testCase.Overlay.overlay, "fileNameTextField")
        verify(field && field.visible)
        mouseClick(field)
        keySequence(StandardKey.SelectAll)
        for (const letter of "exported")
            keyClick(letter)
        keyClick(Qt.Key_Return)
        const save = itemWithText(testCase.Overlay.overlay, "Save")
        verify(save, "the dialog's button says Save")
        mouseClick(save)
        tryVerify(() => !dialog.visible)
        tryCompare(part("snackBar"), "text", "Stations exported: 3")
        // Read back through the import: a name without an extension got the M3U filter's.
        App.stationFiles.importFrom(folder + "/exported.m3u")
        tryCompare(part("snackBar"), "text", "Added 0, 3 were already in the list")
    }

    function test_dismissing_the_add_sheet_opens_nothing() {
        show()
        const sheet = part("addSheet")
        mouseClick(part("addButton"))
        tryVerify(() => sheet.opened)
        mouseClick(screen, 10, 10)  // outside the sheet
        tryVerify(() => !sheet.visible)
        wait(50)
        verify(!part("addDialog").visible)
    }

    function test_a_language_switch_retranslates_what_is_open_data() {
        return [{tag: "add sheet", open: "addButton", popup: "addSheet", item: "linkEntry",
                    english: "Add by link", bosnian: "Dodaj link"},
                {tag: "delete question", menu: 1, popup: "deleteDialog", item: "deleteTitle",
                    english: "Delete Beta?", bosnian: "Obrisati Beta?"},
                {tag: "sleep sheet", open: "sleepButton", play: true, popup: "sleepSheet",
                    item: "sleepHeading", english: "Sleep timer", bosnian: "Tajmer za spavanje"}]
    }

    function test_a_language_switch_retranslates_what_is_open(data) {
        show()
        if (data.play) {
            mouseClick(tile(0))
            Rig.startPlaying("Alpha")
        }
        if (data.menu !== undefined)
            openMenuEntry(data.menu, 2)
        else
            mouseClick(part(data.open))
        const popup = part(data.popup)
        tryVerify(() => popup.opened)
        compare(part(data.item).text, data.english)
        App.settings.language = 1  // bs, by position
        tryCompare(part(data.item), "text", data.bosnian)
        verify(popup.opened)
        compare(part("emptyText").text, "Još nema stanica. Dodaj jednu dugmetom +.")
    }
}
