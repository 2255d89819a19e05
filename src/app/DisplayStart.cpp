#include "app/DisplayStart.h"

#include "app/RunMode.h"
#include "platform/DisplayChoice.h"
#include "platform/WaylandDisplay.h"

#include <cstdio>

namespace {

// The show in a daemon's window and the preview in the settings dialog's pane draw in
// another program's X window.
bool drawsInX11Window(const RunMode& mode)
{
    if (mode.modeSwitch == "/P")
        return true;
    const bool daemonSwitch = mode.hack && (mode.hack->root || !mode.hack->windowId.isEmpty());
    return mode.modeSwitch == "/S" && (daemonSwitch || !qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW"));
}

bool refuse(const QString& reason)
{
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(reason));
    return false;
}

} // namespace

bool DisplayStart::open(const RunMode& mode)
{
    using DisplayChoice::Display;
    const auto environment = DisplayChoice::Environment::current(drawsInX11Window(mode));
    const Display display = DisplayChoice::choose(environment);
    if (const QByteArray platform = DisplayChoice::qpaPlatform(display, environment); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    switch (display) {
    case Display::X11:
        m_x11Check = X11Display::open();
        if (!m_x11Check)
            return refuse(QString("cannot open the X display \"%1\"; this mode needs one").arg(environment.x11Display));
        if (const QString refusal = X11Display::screenRefusal(m_x11Check.get()); !refusal.isEmpty())
            return refuse(refusal);
        return true;
    case Display::Wayland:
        if (!WaylandDisplay::reachable())
            return refuse(QString("cannot reach the Wayland display \"%1\"; this mode needs one")
                              .arg(environment.waylandDisplay));
        return true;
    case Display::Requested:
        return true;
    case Display::NoX11ForDaemon:
        return refuse(QString("a daemon's window (-root, -window-id, XSCREENSAVER_WINDOW) and the preview (/P) "
                              "need an X11 display; only the Wayland display \"%1\" is set")
                          .arg(environment.waylandDisplay));
    case Display::None:
        break;
    }
    return refuse("neither a Wayland nor an X display is set (WAYLAND_DISPLAY, DISPLAY); this mode needs one");
}
