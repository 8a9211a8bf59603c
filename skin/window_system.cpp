#include "window_system.h"

#include <QGuiApplication>

#include <cstdio>

bool isNativeWaylandPlatform(QStringView platformName)
{
    // "wayland" and its variants such as "wayland-egl".
    return platformName.startsWith(u"wayland");
}

bool onNativeWayland()
{
    return isNativeWaylandPlatform(QGuiApplication::platformName());
}

void noteCompositorPlacesWindows()
{
    static bool said = false;
    if (said)
        return;
    said = true;
    std::fprintf(stderr,
                 "corvala: on native Wayland the compositor decides where the windows go and which stays on top\n");
}
