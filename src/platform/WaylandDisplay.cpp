#include "platform/WaylandDisplay.h"

#include <QGuiApplication>
#include <wayland-client-core.h>

bool WaylandDisplay::reachable()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

bool WaylandDisplay::inUse()
{
    return QGuiApplication::platformName().startsWith("wayland");
}
