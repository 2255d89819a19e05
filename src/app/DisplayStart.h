#pragma once

#include "platform/DisplayChoice.h"
#include "platform/X11Display.h"

class DaemonWindow;
struct RunMode;

// The display of a mode with a window, chosen and checked before Qt starts: Qt aborts
// where it cannot reach it, waits for good on a compositor that does not answer, and takes
// whichever platform QT_QPA_PLATFORM names. A mode without a window takes none.
class DisplayStart {
public:
    // Chooses the display for the mode, the first of the choices that answers, and names
    // its platform to Qt; false after one line on stderr that says why the mode cannot run.
    // A daemon's window, named before, is an X window. A mode without a window gets Qt's
    // offscreen platform.
    bool open(const RunMode& mode, const DaemonWindow& daemonWindow);
    // Qt holds its own connection now.
    void release() { m_x11Check.reset(); }

private:
    // Why the display cannot be taken; empty when it answers.
    QString check(DisplayChoice::Display display, const DisplayChoice::Environment& environment);

    // The check's connection stays open until Qt holds its own: an X server that resets
    // when its last client leaves would refuse Qt's.
    X11Display::Connection m_x11Check { nullptr, nullptr };
};
