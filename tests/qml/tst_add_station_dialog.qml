import QtQuick
import QtQuick.Controls
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    id: testCase

    name: "AddStationDialog"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: dialogComponent

        AddStationDialog {}
    }

    SignalSpy {
        id: addedSpy

        signalName: "stationAdded"
    }

    function init() {
        Rig.reset([{name: "Alpha", url: "http://alpha.test/live"}]);
    }

    function cleanup() {
        App.settings.language = 2;
    }

    function openDialog() {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        addedSpy.clear();
        addedSpy.target = dialog;
        dialog.open();
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function part(dialog, name) {
        const item = findChild(dialog.contentItem, name) || findChild(dialog.footer, name);
        verify(item, name);
        return item;
    }

    function input(dialog, fieldName) {
        return findChild(part(dialog, fieldName), "input");
    }

    function type(text) {
        for (const character of text)
            keyClick(character);
    }

    function storedNames() {
        return Rig.stations.map(station => String(station.name));
    }

    function test_an_empty_link_is_not_valid() {
        const dialog = openDialog();
        mouseClick(part(dialog, "actionButton"));
        compare(Rig.checkedLinks, [""]);
        Rig.answerCheck({problem: "invalid"});
        compare(part(dialog, "message").text, "This is not a valid link.");
        verify(part(dialog, "message").visible);
        verify(dialog.opened);
    }

    function test_each_problem_is_explained_data() {
        return [
            {tag: "invalid", message: "This is not a valid link."},
            {tag: "unreachable",
             message: "The station does not answer. Check the link and the internet connection."},
            {tag: "webPage",
             message: "This is a web page, not a stream link. On the station's site, look for a "
                      + "listening link (often ending in .pls, .m3u or /stream)."},
            {tag: "unsupported",
             message: "The station sends a format this app does not play (only MP3 and AAC)."},
            {tag: "emptyPlaylist", message: "The playlist contains no station link."},
        ];
    }

    function test_each_problem_is_explained(data) {
        const dialog = openDialog();
        input(dialog, "linkField").text = "http://new.test/";
        input(dialog, "nameField").text = "New";
        mouseClick(part(dialog, "actionButton"));
        Rig.answerCheck({problem: data.tag});
        compare(part(dialog, "message").text, data.message);
        compare(String(part(dialog, "message").color), String(App.appearance.colors.error));
        // The typed texts stay for correction, and the fields are enabled again.
        compare(input(dialog, "linkField").text, "http://new.test/");
        compare(input(dialog, "nameField").text, "New");
        verify(input(dialog, "linkField").enabled);
        verify(part(dialog, "actionButton").enabled);
        verify(!part(dialog, "progressRow").visible);
        compare(storedNames(), ["Alpha"]);
    }

    function test_a_stored_stream_is_refused() {
        const dialog = openDialog();
        input(dialog, "linkField").text = "http://lists.test/alpha.pls";
        mouseClick(part(dialog, "actionButton"));
        Rig.answerCheck({url: "http://alpha.test/live", name: "Alpha FM"});
        compare(part(dialog, "message").text, "This station is already in the list.");
        verify(dialog.opened);
        compare(storedNames(), ["Alpha"]);
    }

    function test_the_link_field_has_the_focus_and_takes_urls() {
        const dialog = openDialog();
        const link = input(dialog, "linkField");
        verify(link.activeFocus);
        verify(link.inputMethodHints & Qt.ImhUrlCharactersOnly);
        type("jazz.test/live");
        compare(link.text, "jazz.test/live");
    }

    function test_enter_in_the_name_field_adds_the_trimmed_name() {
        const dialog = openDialog();
        type("jazz.test/live");
        keyClick(Qt.Key_Tab);
        verify(input(dialog, "nameField").activeFocus);
        type("  Jazz Bar ");
        keyClick(Qt.Key_Return);
        compare(Rig.checkedLinks, ["jazz.test/live"]);
        Rig.answerCheck({url: "http://jazz.test/live", name: "Icy Jazz", hls: true});
        tryCompare(dialog, "opened", false);
        compare(storedNames(), ["Alpha", "Jazz Bar"]);
        const stored = Rig.stations[1];
        compare(String(stored.url), "http://jazz.test/live");
        verify(stored.hls);
        compare(addedSpy.count, 1);
        compare(addedSpy.signalArguments[0][0], String(stored.id));
        compare(addedSpy.signalArguments[0][1], "Jazz Bar");
    }

    function test_enter_in_the_link_field_adds_data() {
        return [{tag: "Return", key: Qt.Key_Return}, {tag: "Enter", key: Qt.Key_Enter}];
    }

    function test_enter_in_the_link_field_adds(data) {
        const dialog = openDialog();
        type("jazz.test/live");
        keyClick(data.key);
        compare(Rig.checkedLinks, ["jazz.test/live"]);
        verify(part(dialog, "progressRow").visible);
        keyClick(data.key);  // while checking: nothing more
        compare(Rig.checkedLinks, ["jazz.test/live"]);
        Rig.answerCheck({url: "http://jazz.test/live", name: "Icy Jazz", hls: false});
        tryCompare(dialog, "opened", false);
        compare(storedNames(), ["Alpha", "Icy Jazz"]);
    }

    function test_while_checking_the_fields_and_add_are_disabled() {
        const dialog = openDialog();
        type("jazz.test/live");
        mouseClick(part(dialog, "actionButton"));
        verify(part(dialog, "progressRow").visible);
        compare(part(dialog, "progressText").text, "Checking the link…");
        verify(!input(dialog, "linkField").enabled);
        verify(!input(dialog, "nameField").enabled);
        verify(!part(dialog, "actionButton").enabled);
        verify(part(dialog, "cancelButton").enabled);
        mouseClick(part(dialog, "actionButton"));
        compare(Rig.checkedLinks.length, 1);
    }

    function test_closing_while_checking_stores_nothing_data() {
        return [{tag: "Cancel"}, {tag: "Esc"}, {tag: "click outside"}];
    }

    function test_closing_while_checking_stores_nothing(data) {
        const dialog = openDialog();
        type("jazz.test/live");
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Return);  // in the name field: submits
        verify(part(dialog, "progressRow").visible);
        if (data.tag === "Cancel")
            mouseClick(part(dialog, "cancelButton"));
        else if (data.tag === "Esc")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(testCase, 5, 5);
        verify(!dialog.opened);
        Rig.answerCheck({url: "http://jazz.test/live", name: "Jazz"});
        tryCompare(dialog, "visible", false);
        compare(storedNames(), ["Alpha"]);
        compare(addedSpy.count, 0);
    }

    function test_a_new_opening_starts_empty() {
        const dialog = openDialog();
        type("jazz.test/live");
        mouseClick(part(dialog, "actionButton"));
        Rig.answerCheck({problem: "unreachable"});
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        dialog.open();
        tryCompare(dialog, "opened", true);
        compare(input(dialog, "linkField").text, "");
        compare(part(dialog, "message").text, "");
    }

    function test_the_texts_follow_a_language_change_at_once() {
        const dialog = openDialog();
        mouseClick(part(dialog, "actionButton"));
        Rig.answerCheck({problem: "invalid"});
        App.settings.language = 1;  // bs
        compare(dialog.title, "Dodaj stanicu");
        compare(part(dialog, "linkField").label, "Link stanice");
        compare(part(dialog, "linkField").help, "Link streama, ili .pls ili .m3u link");
        compare(part(dialog, "nameField").label, "Ime (nije obavezno)");
        compare(part(dialog, "nameField").help, "Ako ostane prazno, uzima se od stanice");
        compare(part(dialog, "message").text, "Ovo nije ispravan link.");
        compare(part(dialog, "cancelButton").text, "Odustani");
        compare(part(dialog, "actionButton").text, "Dodaj");
        compare(input(dialog, "linkField").Accessible.name, "Link stanice");
        mouseClick(part(dialog, "actionButton"));
        compare(part(dialog, "progressText").text, "Provjeravam link…");
        App.settings.language = 2;  // en
        compare(part(dialog, "progressText").text, "Checking the link…");
        compare(dialog.title, "Add station");
        verify(dialog.opened);
    }

    function test_a_station_that_does_not_answer_can_be_added_anyway_a_web_page_not() {
        const dialog = openDialog();
        input(dialog, "linkField").forceActiveFocus();
        type("down.test/live");
        keyClick(Qt.Key_Return);
        Rig.answerCheck({problem: "webPage"});
        verify(!part(dialog, "addAnywayButton").visible);

        mouseClick(part(dialog, "actionButton"));
        Rig.answerCheck({problem: "unreachable"});
        const anyway = part(dialog, "addAnywayButton");
        tryVerify(() => anyway.visible);
        compare(anyway.text, "Add anyway");
        mouseClick(anyway);
        tryCompare(dialog, "visible", false);
        compare(addedSpy.count, 1);
        compare(Rig.stations[1].url, "http://down.test/live");
        compare(Rig.stations[1].name, "down.test");
    }

    function test_editing_shows_the_station_and_saves_a_changed_link() {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        addedSpy.clear();
        addedSpy.target = dialog;
        dialog.editing = Rig.stations[0].id;
        dialog.open();
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "Edit station");
        compare(part(dialog, "actionButton").text, "Save");
        compare(input(dialog, "linkField").text, "http://alpha.test/live");
        compare(input(dialog, "nameField").text, "Alpha");

        input(dialog, "linkField").selectAll();
        input(dialog, "linkField").forceActiveFocus();
        type("http://alpha.test/new");
        keyClick(Qt.Key_Return);
        compare(Rig.checkedLinks, ["http://alpha.test/new"]);
        Rig.answerCheck({url: "http://alpha.test/new", name: "Other name"});
        tryCompare(dialog, "visible", false);
        compare(addedSpy.count, 0);  // no "Added" for an edit
        compare(Rig.stations.length, 1);
        compare(Rig.stations[0].url, "http://alpha.test/new");
        compare(Rig.stations[0].name, "Alpha");
        compare(dialog.editing, "");
    }
}
