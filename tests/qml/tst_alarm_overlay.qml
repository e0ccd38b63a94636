import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "AlarmOverlay"
    when: windowShown

    Component {
        id: appComponent
        RadioApp {}
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}])
    }

    function test_the_alarm_covers_an_open_dialog_which_is_there_again_after() {
        const app = createTemporaryObject(appComponent, null, {visible: true})
        waitForRendering(app.contentItem)
        tryVerify(() => findChild(app, "renameDialog"))  // made after the first frame
        const rename = findChild(app, "renameDialog")
        rename.currentName = "Alpha"
        rename.open()
        tryVerify(() => rename.opened)

        Rig.ringAlarm(true)
        const overlay = findChild(app, "alarmOverlay").item
        tryVerify(() => overlay && overlay.opened)
        compare(overlay.width, app.width)
        compare(overlay.height, app.height)
        verify(overlay.z > rename.z)
        // Keys and clicks reach the alarm, not the dialog below it.
        keyClick(Qt.Key_Escape)
        mouseClick(app.contentItem, app.width / 2, app.height / 2)
        verify(rename.opened)
        verify(overlay.opened)

        Rig.ringAlarm(false)
        tryVerify(() => findChild(app, "alarmOverlay").item === null)
        verify(rename.opened)
    }
}
