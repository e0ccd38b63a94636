/*
 * Loads libmpv at run time and gathers its functions in one table. mpvLibrary() calls open(),
 * which looks up each field by its C name and throws at the first one missing, so callers never
 * meet a null entry.
 */
#include "player/mpv_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace orvanta {

namespace {

// The library of the client API major version these headers describe, as the linker would pick.
std::string libraryName() {
    // The upper 16 bits hold the major version: 0x20003 >> 16 is 2, giving "libmpv.so.2".
    return "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
}

std::string loaderError() {
    // dlerror() returns null when no error is pending, and a std::string must not be built from
    // null.
    const char* error = dlerror();
    return error ? error : "unknown reason";
}

template <typename Function>
void resolve(void* library, const char* name, Function& entry) {
    // The function type is deduced from the table's field, so the cast follows the signature in
    // mpv's header.
    entry = reinterpret_cast<Function>(dlsym(library, name));
    if (!entry)
        throw std::runtime_error("mpv: " + libraryName() + " has no " + name + ": " +
                                 loaderError());
}

MpvLibrary open() {
    // RTLD_NOW makes unresolved symbols fail here instead of during playback; RTLD_LOCAL keeps
    // mpv's symbols out of later lookups by other libraries.
    void* library = dlopen(libraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error("mpv: cannot open " + libraryName() + ": " + loaderError());
    MpvLibrary api{};
    resolve(library, "mpv_create", api.create);
    resolve(library, "mpv_initialize", api.initialize);
    resolve(library, "mpv_terminate_destroy", api.terminateDestroy);
    resolve(library, "mpv_set_option_string", api.setOptionString);
    resolve(library, "mpv_set_wakeup_callback", api.setWakeupCallback);
    resolve(library, "mpv_wait_event", api.waitEvent);
    resolve(library, "mpv_observe_property", api.observeProperty);
    resolve(library, "mpv_command_async", api.commandAsync);
    resolve(library, "mpv_command_node_async", api.commandNodeAsync);
    resolve(library, "mpv_set_property_async", api.setPropertyAsync);
    resolve(library, "mpv_request_log_messages", api.requestLogMessages);
    resolve(library, "mpv_error_string", api.errorString);
    return api;
}

}  // namespace

const MpvLibrary& mpvLibrary() {
    // A failed open throws out of the initialisation, so the next call tries again.
    static const MpvLibrary api = open();
    return api;
}

}  // namespace orvanta
