import QtQuick

// Makes its component after the window's first frame, in slices between frames, so that the
// window shows sooner than it would with every dialog built up front. `get()` finishes it at once
// for a use that comes first. With `untilWanted` only `get()` makes it: for what each of many
// delegates could open.
Loader {
    id: deferred

    property bool untilWanted: false

    function get() {
        deferred.asynchronous = false
        deferred.active = true
        return deferred.item
    }

    active: false
    asynchronous: true

    Connections {
        target: deferred.Window.window
        enabled: !deferred.active && !deferred.untilWanted

        function onFrameSwapped() {
            deferred.active = true
        }
    }
}
