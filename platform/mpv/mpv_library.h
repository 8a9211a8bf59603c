#pragma once

#include <mpv/client.h>

// libmpv's functions, found in the library when the first clip is loaded
// instead of at exec: the library and the two hundred it pulls in take longer
// to load than the whole window takes to show, and a player that plays
// nothing keeps none of them in memory. A launch loads it during its wait
// before the first sound. Internal to the media device.
struct MpvLibrary {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminateDestroy;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&::mpv_set_option_string) setOptionString;
    decltype(&::mpv_get_property) getProperty;
    decltype(&::mpv_get_property_string) getPropertyString;
    decltype(&::mpv_set_property) setProperty;
    decltype(&::mpv_set_property_string) setPropertyString;
    decltype(&::mpv_observe_property) observeProperty;
    decltype(&::mpv_command) command;
    decltype(&::mpv_command_ret) commandRet;
    decltype(&::mpv_wait_event) waitEvent;
    decltype(&::mpv_free) free;
    decltype(&::mpv_free_node_contents) freeNodeContents;
    decltype(&::mpv_error_string) errorString;

    // The library, opened at the first call. Throws AppError when it cannot
    // be opened; the next call tries again.
    static const MpvLibrary& get();
};
