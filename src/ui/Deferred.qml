import QtQuick

// Makes its component after the window's first frame, in slices between frames, so that the
// window shows sooner than it would with every dialog built up front. `get()` finishes it at once
// for a use that comes first.
Loader {
    id: deferred

    function get() {
        deferred.asynchronous = false
        deferred.active = true
        return deferred.item
    }

    active: false
    asynchronous: true

    Connections {
        target: deferred.Window.window
        enabled: !deferred.active

        function onFrameSwapped() {
            deferred.active = true
        }
    }
}
