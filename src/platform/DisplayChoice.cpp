#include "platform/DisplayChoice.h"

namespace DisplayChoice {

Environment Environment::current(bool x11Window)
{
    return Environment { qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                         qEnvironmentVariable("DISPLAY"), x11Window };
}

Display choose(const Environment& environment)
{
    const QString& requested = environment.qpaPlatform;
    if (requested.startsWith("xcb"))
        return Display::X11;
    if (requested.startsWith("wayland"))
        return Display::Wayland;
    if (!requested.isEmpty())
        return Display::Requested;
    // A daemon's window is an X window, and so is the preview pane, also where Xwayland
    // serves them beside a Wayland session.
    const bool wayland = !environment.waylandDisplay.isEmpty();
    const bool x11 = !environment.x11Display.isEmpty();
    if (environment.x11Window && !x11)
        return wayland ? Display::NoX11ForDaemon : Display::None;
    if (environment.x11Window || (x11 && !wayland))
        return Display::X11;
    return wayland ? Display::Wayland : Display::None;
}

QByteArray qpaPlatform(Display display, const Environment& environment)
{
    // Qt on its own may pick either where both are set; the choice made here holds.
    if (!environment.qpaPlatform.isEmpty())
        return {};
    if (display == Display::Wayland)
        return "wayland";
    if (display == Display::X11)
        return "xcb";
    return {};
}

} // namespace DisplayChoice
