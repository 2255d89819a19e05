/*
 * Detects a suspension by comparing the server's present state with what the constructor recorded:
 * the saver timeout and the atom of a resource type. Each query asks the server anew and blocks
 * until it answers, trying the timeout first and the clients' resources after it. The connection
 * is borrowed and has to outlive the object.
 */
#include "idle/X11SaverSuspension.h"

#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/res.h>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&free)>;

constexpr char SuspendType[] = "SaverSuspend";

} // namespace

// timeout_s() reads m_connection, so that member has to stay declared before m_timeoutAtStart_s.
X11SaverSuspension::X11SaverSuspension(xcb_connection_t* connection)
    : m_connection(connection)
    , m_timeoutAtStart_s(timeout_s())
{
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    if (!resources || !resources->present)
        return;
    // Made if no client has asked for it yet: atoms are cheap and the server keeps them.
    const auto cookie = xcb_intern_atom(connection, 0, sizeof SuspendType - 1, SuspendType);
    ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    if (atom)
        m_type = atom->atom;
}

int X11SaverSuspension::timeout_s() const
{
    ReplyPtr<xcb_get_screen_saver_reply_t> saver(
        xcb_get_screen_saver_reply(m_connection, xcb_get_screen_saver(m_connection), nullptr), &free);
    // -1 passes neither timeout test in held(): it is not above 0 at the start, nor equal to 0
    // later.
    return saver ? saver->timeout : -1;
}

bool X11SaverSuspension::held() const
{
    // xdg-screensaver suspend turns the server's saver off where no desktop's saver runs.
    if (m_timeoutAtStart_s > 0 && timeout_s() == 0)
        return true;
    if (m_type == XCB_ATOM_NONE)
        return false;
    ReplyPtr<xcb_res_query_clients_reply_t> clients(
        xcb_res_query_clients_reply(m_connection, xcb_res_query_clients(m_connection), nullptr), &free);
    if (!clients)
        return false;
    // Every client asked at once, each answer read: one round trip for all.
    std::vector<xcb_res_query_client_resources_cookie_t> cookies;
    for (auto client = xcb_res_query_clients_clients_iterator(clients.get()); client.rem > 0;
         xcb_res_client_next(&client))
        cookies.push_back(xcb_res_query_client_resources(m_connection, client.data->resource_base));
    bool held = false;
    // Runs to the last cookie even once held is true: a reply left unfetched would stay in the
    // connection's memory.
    for (const auto cookie : cookies) {
        ReplyPtr<xcb_res_query_client_resources_reply_t> resources(
            xcb_res_query_client_resources_reply(m_connection, cookie, nullptr), &free);
        // A client that left after the listing yields an error instead of a reply and counts as
        // holding nothing.
        if (!resources)
            continue;
        for (auto type = xcb_res_query_client_resources_types_iterator(resources.get()); type.rem > 0;
             xcb_res_type_next(&type))
            held = held || (type.data->resource_type == m_type && type.data->count > 0);
    }
    return held;
}
