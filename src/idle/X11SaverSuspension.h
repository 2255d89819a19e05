#pragma once

#include <cstdint>

struct xcb_connection_t;

// Whether a client has suspended the X screen saver (XScreenSaverSuspend, as video players
// call it while they play). The X server shows a suspension only as a resource of the
// type "SaverSuspend" that the suspending client holds, which the X-Resource extension
// counts; the suspension ends with that client's connection at the latest.
class X11SaverSuspension {
public:
    explicit X11SaverSuspension(xcb_connection_t* connection);

    // True while any client holds a suspension. False on a server without X-Resource,
    // where a suspension cannot be seen.
    bool held() const;

private:
    xcb_connection_t* m_connection;
    // The atom that names the resource type; none without X-Resource.
    uint32_t m_type { 0 };
};
