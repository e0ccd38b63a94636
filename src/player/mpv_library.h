#pragma once

#include <mpv/client.h>

namespace orvanta {

// The libmpv entry points the player uses. libmpv pulls in some two hundred libraries (codecs,
// video outputs, scripting) that cost a window a third of a second and 35 MiB before its first
// frame, so it is opened at the first playback rather than linked.
struct MpvLibrary {
    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_command_node_async) commandNodeAsync;
    decltype(&mpv_set_property_async) setPropertyAsync;
    decltype(&mpv_request_log_messages) requestLogMessages;
    decltype(&mpv_error_string) errorString;
};

// Opens libmpv on the first call and keeps it open; throws std::runtime_error naming the library
// and the loader's reason when it cannot be opened or lacks an entry point.
const MpvLibrary& mpvLibrary();

}  // namespace orvanta
