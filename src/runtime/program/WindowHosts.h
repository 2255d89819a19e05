#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

class QWidget;

// Other programs' windows that the program's widgets are placed in, by their native id:
// the preview's host and a screen-saver daemon's window.
class WindowHosts {
public:
    virtual ~WindowHosts() = default;

    virtual QRect clientRect(int64_t window) const = 0;
    virtual bool isWindow(int64_t window) const = 0;
    // Places the widget's native window into the host at 0, 0; 0 takes it back.
    virtual void embed(QWidget& widget, int64_t hostWindow) = 0;

    // The window a screen-saver daemon gives the show to draw in, 0 when the show opens
    // its own. A widget embedded there follows the window's size. A window that is
    // destroyed once it is named, before the show is in it or while the show draws in it,
    // asks the program to close (Process::onCloseRequest) from the event loop.
    virtual int64_t saverWindow() const = 0;
    // The show draws in this window from now on; 0: in a window of its own.
    virtual void setSaverWindow(int64_t window) = 0;
    // A window smaller than the stage shows it shrunk by this factor (below 1), which Qt's
    // own device pixel ratio cannot do. Set before the show is in the window.
    virtual void setStageShrink(double factor) = 0;
    // Once the show is in the window: resized gets the window's size in device pixels on
    // each change of it.
    virtual void followSaverWindow(std::function<void(QSize device_px)> resized) = 0;
};
