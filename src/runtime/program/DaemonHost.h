#pragma once

#include "runtime/program/Platform.h"

#include <functional>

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

// A platform that can give the show a daemon's window to draw in, once Qt runs. A window
// that is destroyed once it is named, before the show is in it or while the show draws in
// it, asks the program to close (onCloseRequest) from the event loop.
class DaemonHost : public Platform {
public:
    // The show draws in this window from now on; 0: in a window of its own.
    virtual void setSaverWindow(int64_t window) = 0;
    // A window smaller than the stage shows it shrunk by this factor (below 1), which Qt's
    // own device pixel ratio cannot do. Set before the show is in the window.
    virtual void setStageShrink(double factor) = 0;
    // Once the show is in the window: resized gets the window's size in device pixels on
    // each change of it.
    virtual void followSaverWindow(std::function<void(QSize device_px)> resized) = 0;
    // Replaces the process with the program run with argv, unless a close request came
    // first; returns when it does not.
    virtual void startAnew(char* const argv[]) = 0;
};
