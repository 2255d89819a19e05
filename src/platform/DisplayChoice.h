#pragma once

#include <QByteArray>
#include <QList>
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

// One display to try, and the value QT_QPA_PLATFORM takes when it is taken: Qt then starts
// on that platform alone.
struct Choice {
    Display display;
    QByteArray qpaPlatform;

    bool operator==(const Choice&) const = default;
};

// The displays to try, in order, the first that answers taken: each platform of
// QT_QPA_PLATFORM's list ("wayland;xcb", as Qt takes the first that starts), or the one
// the environment names. A daemon's window and the preview pane are X windows, drawn
// through X11 whatever Wayland platform the list names.
QList<Choice> choices(const Environment& environment);

} // namespace DisplayChoice
