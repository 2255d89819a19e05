#pragma once

#include "platform/X11Display.h"

struct RunMode;

// The display of a mode with a window, chosen and checked before Qt starts: Qt aborts
// where it cannot reach it, and takes whichever platform QT_QPA_PLATFORM names.
class DisplayStart {
public:
    // Chooses the display for the mode and checks that it answers; false after one line
    // on stderr that says why the mode cannot run.
    bool open(const RunMode& mode);
    // Qt holds its own connection now.
    void release() { m_x11Check.reset(); }

private:
    // The check's connection stays open until Qt holds its own: an X server that resets
    // when its last client leaves would refuse Qt's.
    X11Display::Connection m_x11Check { nullptr, nullptr };
};
