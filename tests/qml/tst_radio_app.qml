import QtQuick
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "RadioApp"
    when: windowShown

    Component {
        id: appComponent
        RadioApp {}
    }

    Component {
        id: spyComponent
        SignalSpy {
            signalName: "closing"
        }
    }

    // One for the whole case: App outlives each test's objects.
    SignalSpy {
        id: quitting
        target: App
        signalName: "quitRequested"
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
        quitting.clear()
    }

    function test_window_is_the_brand_size_and_follows_the_theme() {
        const app = createTemporaryObject(appComponent, null)
        compare(app.title, "Orvanta")
        compare(app.width, 960)
        compare(app.minimumWidth, 380)
        compare(app.minimumHeight, 520)
        const light = String(app.color)  // a copy: a value read from a property follows it
        App.settings.theme = 2  // dark, by position
        verify(App.appearance.dark)
        verify(!Qt.colorEqual(app.color, light))
        compare(String(app.color), String(App.appearance.colors.background))
    }

    function test_ctrl_q_asks_the_program_to_quit() {
        const app = createTemporaryObject(appComponent, null, {visible: true})
        app.requestActivate()
        tryVerify(() => app.active)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(quitting.count, 1)
    }

    // A theme or language change redraws what is open, the dialog included, and closes nothing.
    function test_theme_and_language_change_with_a_dialog_open() {
        const app = createTemporaryObject(appComponent, null, {visible: true})
        tryVerify(() => findChild(app, "renameDialog"))  // made after the first frame
        const dialog = findChild(app, "renameDialog")
        dialog.currentName = "Alpha"
        dialog.open()
        tryVerify(() => dialog.opened)
        const lightSurface = String(dialog.background.color)

        App.settings.theme = 2  // dark
        compare(String(dialog.background.color), String(App.appearance.colors.surfaceContainerHigh))
        verify(!Qt.colorEqual(dialog.background.color, lightSurface))
        App.settings.language = 1  // Bosnian
        compare(dialog.title, "Preimenuj")
        verify(dialog.opened)
        compare(findChild(app, "stationList").tileAt(0).name, "Alpha")
        App.settings.language = 2
        compare(dialog.title, "Rename")
    }

    // An answered Quit asks the program to quit, which closes the window again; a close of the
    // window's own could only hide it in the tray.
    function test_closing_with_a_set_alarm_asks_first_data() {
        return [{tag: "no alarm", alarm: false, answer: "", closes: true, quits: false},
                {tag: "keep open", alarm: true, answer: "cancelButton", closes: false, quits: false},
                {tag: "quit", alarm: true, answer: "actionButton", closes: false, quits: true}]
    }

    function test_closing_with_a_set_alarm_asks_first(data) {
        App.settings.alarmDays = [1]
        App.settings.alarmOn = data.alarm
        const app = createTemporaryObject(appComponent, null, {visible: true})
        const closing = createTemporaryObject(spyComponent, null, {target: app})
        app.requestActivate()
        tryVerify(() => app.active)
        app.close()  // what the window's close button, and Ctrl+Q through the program, do
        compare(closing.count, 1)
        const dialog = findChild(app, "quitDialog")
        if (data.alarm) {
            tryVerify(() => dialog.opened)
            verify(app.visible)
            compare(findChild(dialog, "quitMessage").text,
                    "The alarm rings only while Orvanta runs.")
            mouseClick(findChild(dialog.footer, data.answer))
            tryVerify(() => !dialog.visible)
        }
        compare(app.visible, !data.closes)
        compare(quitting.count, data.quits ? 1 : 0)
    }
}
