/*
 * Puts questions to the X server over the connection Qt already holds and blocks until the reply
 * arrives; only the repainting in blackBackground goes out without waiting. Public functions given
 * a window id get their connection through connectionFor, so an unusable id sends no request. The
 * title search instead walks the window tree, combining the property and children helpers with
 * atoms looked up on each call. Replies are malloc memory owned by the caller, hence the free
 * deleters.
 */
#include "platform/X11Queries.h"

#include <QGuiApplication>

#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length counts 32-bit units, so at most 4096 bytes of the value are read.
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                                     &free);
    // An absent property has type none. One of another type than asked for comes back with no
    // value bytes, so it too ends as an empty array.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<xcb_window_t> children(xcb_connection_t* connection, xcb_window_t window)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &free);
    if (!reply)
        return {};
    // The list lies inside the reply, so it is copied before the reply is freed.
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(reply.get()));
}

// Qt's connection when the id can name a window, else none.
xcb_connection_t* connectionFor(int64_t window)
{
    // The range is checked before callers narrow the id to 32 bits: 4294967297 would otherwise
    // become window 1.
    return window > 0 && window <= UINT32_MAX ? X11Queries::connection() : nullptr;
}

} // namespace

uint32_t X11Queries::atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create a missing atom, so none means the request itself failed.
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                    &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_connection_t* X11Queries::connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

QRect X11Queries::clientRect(int64_t window)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return {};
    // The error is taken here, so a window that is gone costs no warning in Qt's log.
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window)), &error), &free);
    free(error);
    return reply ? QRect(0, 0, reply->width, reply->height) : QRect();
}

bool X11Queries::isWindow(int64_t window)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return false;
    xcb_generic_error_t* error = nullptr;
    // Attributes exist for windows only, while a geometry request would also answer for a pixmap's
    // id.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
        xcb_get_window_attributes_reply(connection,
                                        xcb_get_window_attributes(connection, xcb_window_t(window)), &error),
        &free);
    free(error);
    return reply != nullptr;
}

bool X11Queries::topLevelWindowExists(const QString& title)
{
    xcb_connection_t* connection = X11Queries::connection();
    if (!connection)
        return false;
    const xcb_atom_t netWmName = X11Queries::atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = X11Queries::atom(connection, "UTF8_STRING");
    const QByteArray wanted = title.toUtf8();
    // A missing property reads as empty, so an empty title matches a window that lacks either
    // name.
    auto titled = [&](xcb_window_t window) {
        return property(connection, window, netWmName, utf8) == wanted
            || property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title.toLatin1();
    };
    // A window manager puts the client window inside its frame and marks it with WM_STATE.
    // A show drawing into a daemon's window has no such mark: it is not a show of its
    // own, so a daemon's process for a second monitor still starts.
    const xcb_atom_t wmState = X11Queries::atom(connection, "WM_STATE");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Two levels are searched: the root's children match by title alone, their children need the
    // WM_STATE mark as well.
    for (xcb_window_t topLevel : children(connection, screen->root)) {
        if (titled(topLevel))
            return true;
        for (xcb_window_t client : children(connection, topLevel))
            if (titled(client) && !property(connection, client, wmState, wmState).isEmpty())
                return true;
    }
    return false;
}

bool X11Queries::watchStructure(int64_t window)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return false;
    // This replaces the events this connection had selected on the window; other clients'
    // selections stay.
    const uint32_t structureEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The error is taken here, as in clientRect.
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, xcb_window_t(window), XCB_CW_EVENT_MASK, &structureEvents));
    const bool there = error == nullptr;
    free(error);
    return there;
}

void X11Queries::blackBackground(int64_t window)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return;
    // Pixel 0 is black in the true colour the program draws on.
    const uint32_t black = 0;
    // A new background pixel repaints nothing by itself, so the clear must follow it; width and
    // height 0 reach to the window's far edges. No reply is awaited, so the flush sends both.
    xcb_change_window_attributes(connection, xcb_window_t(window), XCB_CW_BACK_PIXEL, &black);
    xcb_clear_area(connection, 0, xcb_window_t(window), 0, 0, 0, 0);
    xcb_flush(connection);
}
