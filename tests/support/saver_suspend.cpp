// A client that suspends the X screen saver as a video player does while it plays
// (XScreenSaverSuspend), for the real-window tests:
//
//   saver-suspend
//
// suspends it on the display DISPLAY names, prints "suspended" once the server has taken
// the request and stays connected, holding the suspension, until it is killed or its X
// server ends. The suspension ends with its connection.
#include <cstdio>
#include <cstdlib>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "saver-suspend: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* saver = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!saver || !saver->present) {
        std::fprintf(stderr, "saver-suspend: the display has no MIT-SCREEN-SAVER\n");
        return 1;
    }
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_screensaver_suspend_checked(connection, 1));
    if (error) {
        std::fprintf(stderr, "saver-suspend: the server refused the suspension (error %d)\n", error->error_code);
        return 1;
    }
    std::printf("suspended\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
}
