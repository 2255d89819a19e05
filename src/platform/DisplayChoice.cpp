#include "platform/DisplayChoice.h"

namespace DisplayChoice {

namespace {

// The X display for an X window, where one is named.
Choice x11WindowChoice(const Environment& environment)
{
    if (!environment.x11Display.isEmpty())
        return { Display::X11, "xcb" };
    return { environment.waylandDisplay.isEmpty() ? Display::None : Display::NoX11ForDaemon, {} };
}

// One platform of QT_QPA_PLATFORM's list.
Choice requestedChoice(const QString& platform, const Environment& environment)
{
    if (platform.startsWith("xcb"))
        return { Display::X11, platform.toLocal8Bit() };
    if (platform.startsWith("wayland") && environment.x11Window)
        return x11WindowChoice(environment);
    if (platform.startsWith("wayland"))
        return { Display::Wayland, platform.toLocal8Bit() };
    return { Display::Requested, platform.toLocal8Bit() };
}

} // namespace

Environment Environment::current(bool x11Window)
{
    return Environment { qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                         qEnvironmentVariable("DISPLAY"), x11Window };
}

QList<Choice> choices(const Environment& environment)
{
    QList<Choice> choices;
    for (const QString& platform : environment.qpaPlatform.split(';', Qt::SkipEmptyParts))
        if (const Choice choice = requestedChoice(platform, environment); !choices.contains(choice))
            choices << choice;
    if (!choices.isEmpty())
        return choices;
    // Qt on its own may pick either where both are set; the choice made here holds.
    // A daemon's window is an X window, and so is the preview pane, also where Xwayland
    // serves them beside a Wayland session.
    if (environment.x11Window)
        return { x11WindowChoice(environment) };
    if (!environment.waylandDisplay.isEmpty())
        return { { Display::Wayland, "wayland" } };
    if (!environment.x11Display.isEmpty())
        return { { Display::X11, "xcb" } };
    return { { Display::None, {} } };
}

} // namespace DisplayChoice
