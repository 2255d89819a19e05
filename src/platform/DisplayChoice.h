#pragma once

#include <QString>

// The display a mode with a window runs on, chosen before Qt starts from the environment:
// a Wayland session's own display unless the window belongs to an X11 daemon.
namespace DisplayChoice {

enum class Display {
    // Qt's xcb platform, checked before Qt starts.
    X11,
    // Qt's wayland platform, checked before Qt starts.
    Wayland,
    // Another platform QT_QPA_PLATFORM asks for; Qt says itself when it cannot start it.
    Requested,
    // An X11 daemon's window (or the preview's) with only a Wayland display to reach.
    NoX11ForDaemon,
    // Neither a Wayland nor an X display is named.
    None,
};

struct Environment {
    QString qpaPlatform;
    QString waylandDisplay;
    QString x11Display;
    // The window to draw in is an X window: a daemon's (XSCREENSAVER_WINDOW, -root,
    // -window-id) or the settings dialog's preview pane (/P).
    bool x11Window { false };

    static Environment current(bool x11Window);
};

Display choose(const Environment& environment);

// The value QT_QPA_PLATFORM takes for the display chosen; empty: left as it is.
QByteArray qpaPlatform(Display display, const Environment& environment);

} // namespace DisplayChoice
