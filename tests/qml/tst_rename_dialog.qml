import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "RenameDialog"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: dialogComponent

        RenameDialog {
            currentName: "Alpha"
        }
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    function init() {
        Rig.reset([]);
    }

    function cleanup() {
        App.settings.language = 2;
    }

    function openDialog() {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        acceptedSpy.clear();
        acceptedSpy.target = dialog;
        dialog.open();
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function part(dialog, name) {
        const item = findChild(dialog.contentItem, name) || findChild(dialog.footer, name);
        verify(item, name);
        return item;
    }

    function field(dialog) {
        return findChild(part(dialog, "nameField"), "input");
    }

    function test_the_field_is_prefilled_and_has_the_focus() {
        const dialog = openDialog();
        compare(field(dialog).text, "Alpha");
        verify(field(dialog).activeFocus);
        compare(dialog.title, "Rename");
        compare(part(dialog, "nameField").label, "Name");
    }

    function test_saving_gives_the_untrimmed_text_data() {
        return [
            {tag: "Enter", key: Qt.Key_Return, text: "  Alpha Two  "},
            {tag: "keypad Enter", key: Qt.Key_Enter, text: "Beta"},
            {tag: "Save", key: null, text: "  Alpha Two  "},
            {tag: "Save, empty", key: null, text: ""},
        ];
    }

    function test_saving_gives_the_untrimmed_text(data) {
        const dialog = openDialog();
        field(dialog).text = data.text;
        if (data.key === null)
            mouseClick(part(dialog, "actionButton"));
        else
            keyClick(data.key);
        compare(acceptedSpy.count, 1);
        compare(acceptedSpy.signalArguments[0][0], data.text);
        verify(!dialog.opened);
    }

    function test_closing_otherwise_gives_nothing_data() {
        return [{tag: "Cancel"}, {tag: "Esc"}, {tag: "click outside"}];
    }

    function test_closing_otherwise_gives_nothing(data) {
        const dialog = openDialog();
        field(dialog).text = "Changed";
        if (data.tag === "Cancel")
            mouseClick(part(dialog, "cancelButton"));
        else if (data.tag === "Esc")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(testCase, 5, 5);
        verify(!dialog.opened);
        tryCompare(dialog, "visible", false);
        compare(acceptedSpy.count, 0);
    }

    function test_a_new_opening_shows_the_current_name_again() {
        const dialog = openDialog();
        field(dialog).text = "Changed";
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        dialog.currentName = "Beta";
        dialog.open();
        tryCompare(dialog, "opened", true);
        compare(field(dialog).text, "Beta");
    }

    function test_the_buttons_are_reached_by_tab_and_work_with_enter() {
        const dialog = openDialog();
        keyClick(Qt.Key_Tab);
        verify(part(dialog, "cancelButton").activeFocus);
        keyClick(Qt.Key_Tab);
        verify(part(dialog, "actionButton").activeFocus);
        keyClick(Qt.Key_Return);
        compare(acceptedSpy.count, 1);
        compare(acceptedSpy.signalArguments[0][0], "Alpha");
    }

    function test_the_texts_follow_a_language_change_at_once() {
        const dialog = openDialog();
        App.settings.language = 1;  // bs
        compare(dialog.title, "Preimenuj");
        compare(part(dialog, "nameField").label, "Ime");
        compare(part(dialog, "cancelButton").text, "Odustani");
        compare(part(dialog, "actionButton").text, "Sačuvaj");
        compare(field(dialog).Accessible.name, "Ime");
        verify(dialog.opened);
    }
}
