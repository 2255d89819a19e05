#include "platform/WindowManagerRequests.h"

#include "platform/X11Queries.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {

// The _NET_WM_STATE atom while requests are held back, XCB_ATOM_NONE while they go out.
std::atomic<xcb_atom_t> g_heldBack { XCB_ATOM_NONE };

using SendEvent = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t, uint32_t, const char*);

} // namespace

// NOTE: the program exports this function (ENABLE_EXPORTS), so Qt's platform plugin calls
// it in place of libxcb's, which it passes everything else on to.
extern "C" xcb_void_cookie_t xcb_send_event(xcb_connection_t* connection, uint8_t propagate,
                                            xcb_window_t destination, uint32_t eventMask, const char* event)
{
    static const auto send = reinterpret_cast<SendEvent>(::dlsym(RTLD_NEXT, "xcb_send_event"));
    const xcb_atom_t heldBack = g_heldBack;
    if (heldBack != XCB_ATOM_NONE) {
        xcb_client_message_event_t message;
        std::memcpy(&message, event, sizeof message);
        if ((message.response_type & 0x7f) == XCB_CLIENT_MESSAGE && message.type == heldBack)
            return xcb_void_cookie_t { 0 };
    }
    return send(connection, propagate, destination, eventMask, event);
}

namespace WindowManagerRequests {

void holdBack(xcb_connection_t* connection)
{
    g_heldBack = X11Queries::atom(connection, "_NET_WM_STATE");
}

} // namespace WindowManagerRequests
