#include "pulse_library.h"

#include "loaded_library.h"

#include <QString>
#include <mutex>

namespace {

// The soname of libpulse's one stable ABI.
constexpr const char* libraryName = "libpulse.so.0";

QString what() { return QStringLiteral("The sound server's client %1").arg(QString::fromLatin1(libraryName)); }

template <typename Function>
void find(void* library, Function& function, const char* name)
{
    LoadedLibrary::find(library, function, name, what());
}

PulseLibrary open()
{
    void* library = LoadedLibrary::open(libraryName, QStringLiteral("the sound server's client could not be loaded"));
    PulseLibrary l{};
    find(library, l.mainloopNew, "pa_mainloop_new");
    find(library, l.mainloopFree, "pa_mainloop_free");
    find(library, l.mainloopGetApi, "pa_mainloop_get_api");
    find(library, l.mainloopPrepare, "pa_mainloop_prepare");
    find(library, l.mainloopPoll, "pa_mainloop_poll");
    find(library, l.mainloopDispatch, "pa_mainloop_dispatch");
    find(library, l.contextNew, "pa_context_new");
    find(library, l.contextConnect, "pa_context_connect");
    find(library, l.contextDisconnect, "pa_context_disconnect");
    find(library, l.contextUnref, "pa_context_unref");
    find(library, l.contextGetState, "pa_context_get_state");
    find(library, l.contextErrno, "pa_context_errno");
    find(library, l.getSinkInputInfoList, "pa_context_get_sink_input_info_list");
    find(library, l.getSinkInfoByIndex, "pa_context_get_sink_info_by_index");
    find(library, l.getSinkInfoByName, "pa_context_get_sink_info_by_name");
    find(library, l.getServerInfo, "pa_context_get_server_info");
    find(library, l.setSinkVolumeByName, "pa_context_set_sink_volume_by_name");
    find(library, l.setSinkMuteByName, "pa_context_set_sink_mute_by_name");
    find(library, l.operationGetState, "pa_operation_get_state");
    find(library, l.operationUnref, "pa_operation_unref");
    find(library, l.proplistGets, "pa_proplist_gets");
    find(library, l.cvolumeInit, "pa_cvolume_init");
    find(library, l.cvolumeValid, "pa_cvolume_valid");
    find(library, l.strerror, "pa_strerror");
    return l;
}

std::once_flag opened;
PulseLibrary library;

}

const PulseLibrary& PulseLibrary::get()
{
    // A call that throws leaves the flag unset, so the next one tries again.
    std::call_once(opened, [] { library = open(); });
    return library;
}
