#pragma once

#include <cstdint>

struct xcb_connection_t;

// Whether a client has suspended the X screen saver (XScreenSaverSuspend, as video players
// call it while they play). The X server shows a suspension only as a resource of the
// type "SaverSuspend" that the suspending client holds, which the X-Resource extension
// counts; the suspension ends with that client's connection at the latest. Where no
// desktop's saver runs, xdg-screensaver suspend turns the server's saver off instead
// (xset s off): a saver timeout that was set when the starter began and is 0 now counts as
// a suspension too, until the timeout is set again (xset s on, xdg-screensaver resume).
class X11SaverSuspension {
public:
    explicit X11SaverSuspension(xcb_connection_t* connection);

    // True while any client holds a suspension or the saver is turned off. A client's
    // suspension is not seen on a server without X-Resource.
    bool held() const;
    // Whether a client's suspension can be seen: the server offers X-Resource.
    bool seesClients() const { return m_type != 0; }

private:
    // The server's saver timeout; -1 when it does not answer.
    int timeout_s() const;

    xcb_connection_t* m_connection;
    // The atom that names the resource type; none without X-Resource.
    uint32_t m_type { 0 };
    int m_timeoutAtStart_s;
};
