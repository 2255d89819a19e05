#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

// What the show in a screen-saver daemon's window asks before Qt starts, each on a
// connection of its own: Qt fixes its device pixel ratio from the answers.
class DaemonDisplay {
public:
    virtual ~DaemonDisplay() = default;

    // A window's size in device pixels; empty when it is not there.
    virtual QSize windowSize_px(int64_t window) const = 0;
    // The root window of the default screen.
    virtual int64_t rootWindow() const = 0;
    // Why the show cannot draw in the window, in words that follow "names ": a window of
    // another screen, or one for input only; empty when it can or when it is not there.
    virtual QString windowRefusal(int64_t window) const = 0;
};
