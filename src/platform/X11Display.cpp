#include "platform/X11Display.h"

#include <xcb/xcb.h>

X11Display::Connection X11Display::open()
{
    Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    return connection;
}

QSize X11Display::windowSize_px(int64_t window) const
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QSize size;
    if (xcb_connection_has_error(connection) == 0 && window > 0 && window <= UINT32_MAX) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window)), nullptr), &free);
        if (reply)
            size = QSize(reply->width, reply->height);
    }
    xcb_disconnect(connection);
    return size;
}

int64_t X11Display::rootWindow() const
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    int64_t root = 0;
    if (xcb_connection_has_error(connection) == 0) {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
            xcb_screen_next(&screens);
        if (screens.rem > 0)
            root = screens.data->root;
    }
    xcb_disconnect(connection);
    return root;
}
