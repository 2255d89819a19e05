/*
 * Plays the daemon's part: changes the window map, then runs the callback the program registered,
 * if the window is the daemon's.
 */
#include "fakes/FakePlatform.h"

void FakePlatform::resizeWindow(int64_t window, QSize size_px)
{
    FakeWindowHosts& hosts = windowHosts();
    hosts.hostWindows[window] = QRect(QPoint(), size_px);
    if (window == hosts.daemonWindow && hosts.saverWindowResized)
        hosts.saverWindowResized(size_px);
}

void FakePlatform::destroyWindow(int64_t window)
{
    FakeWindowHosts& hosts = windowHosts();
    // Erased first, so a close handler that asks isWindow() already gets false.
    hosts.hostWindows.erase(window);
    if (window == hosts.daemonWindow && process().closeRequestHandler)
        process().closeRequestHandler();
}
