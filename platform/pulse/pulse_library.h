#pragma once

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/volume.h>

// libpulse's functions, found in the library at the first call instead of at
// exec: the library and the codec libraries it pulls in are needed only at a
// task's start and stop, long after the window is shown. Internal to the sink.
struct PulseLibrary {
    decltype(&::pa_mainloop_new) mainloopNew;
    decltype(&::pa_mainloop_free) mainloopFree;
    decltype(&::pa_mainloop_get_api) mainloopGetApi;
    decltype(&::pa_mainloop_prepare) mainloopPrepare;
    decltype(&::pa_mainloop_poll) mainloopPoll;
    decltype(&::pa_mainloop_dispatch) mainloopDispatch;
    decltype(&::pa_context_new) contextNew;
    decltype(&::pa_context_connect) contextConnect;
    decltype(&::pa_context_disconnect) contextDisconnect;
    decltype(&::pa_context_unref) contextUnref;
    decltype(&::pa_context_get_state) contextGetState;
    decltype(&::pa_context_errno) contextErrno;
    decltype(&::pa_context_get_sink_input_info_list) getSinkInputInfoList;
    decltype(&::pa_context_get_sink_info_by_index) getSinkInfoByIndex;
    decltype(&::pa_context_get_sink_info_by_name) getSinkInfoByName;
    decltype(&::pa_context_get_server_info) getServerInfo;
    decltype(&::pa_context_set_sink_volume_by_name) setSinkVolumeByName;
    decltype(&::pa_context_set_sink_mute_by_name) setSinkMuteByName;
    decltype(&::pa_operation_get_state) operationGetState;
    decltype(&::pa_operation_unref) operationUnref;
    decltype(&::pa_proplist_gets) proplistGets;
    decltype(&::pa_cvolume_init) cvolumeInit;
    decltype(&::pa_cvolume_valid) cvolumeValid;
    decltype(&::pa_strerror) strerror;

    // The library, opened at the first call. Throws AppError when it cannot
    // be opened; the next call tries again.
    static const PulseLibrary& get();
};
