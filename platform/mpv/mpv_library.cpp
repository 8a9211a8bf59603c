#include "mpv_library.h"

#include "loaded_library.h"

#include <QString>
#include <mutex>
#include <string>

namespace {

// The library of the API the program was built against: its soname's number is the API's major version.
const std::string libraryName = "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);

QString what() { return QStringLiteral("The media engine %1").arg(QString::fromStdString(libraryName)); }

template <typename Function>
void find(void* library, Function& function, const char* name)
{
    LoadedLibrary::find(library, function, name, what());
}

MpvLibrary open()
{
    void* library = LoadedLibrary::open(libraryName.c_str(), QStringLiteral("The media engine could not be loaded"));
    MpvLibrary l{};
    find(library, l.create, "mpv_create");
    find(library, l.initialize, "mpv_initialize");
    find(library, l.terminateDestroy, "mpv_terminate_destroy");
    find(library, l.setWakeupCallback, "mpv_set_wakeup_callback");
    find(library, l.setOptionString, "mpv_set_option_string");
    find(library, l.getProperty, "mpv_get_property");
    find(library, l.getPropertyString, "mpv_get_property_string");
    find(library, l.setProperty, "mpv_set_property");
    find(library, l.setPropertyString, "mpv_set_property_string");
    find(library, l.observeProperty, "mpv_observe_property");
    find(library, l.command, "mpv_command");
    find(library, l.commandRet, "mpv_command_ret");
    find(library, l.waitEvent, "mpv_wait_event");
    find(library, l.free, "mpv_free");
    find(library, l.freeNodeContents, "mpv_free_node_contents");
    find(library, l.errorString, "mpv_error_string");
    return l;
}

std::once_flag opened;
MpvLibrary library;

}

const MpvLibrary& MpvLibrary::get()
{
    std::call_once(opened, [] { library = open(); });
    return library;
}
