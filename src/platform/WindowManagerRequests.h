#pragma once

#include <cstdint>

struct xcb_connection_t;

// Requests to a window manager. Qt's X11 platform sends two _NET_WM_STATE messages to the
// root window for every window it creates, a child window too. In a daemon's window there
// is no window manager to ask: a locker that watches the root (xsecurelock) logs each as
// unexpected. The program's X connection holds them back from then on.
namespace WindowManagerRequests {

void holdBack(xcb_connection_t* connection);

} // namespace WindowManagerRequests
