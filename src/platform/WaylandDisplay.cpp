/*
 * Checks a Wayland compositor with a round trip bounded by a deadline, and works out socket paths.
 * reach() opens a connection of its own for roundTrip(), which also serves a display that is
 * already connected.
 */
#include "platform/WaylandDisplay.h"

#include "platform/DescriptorWait.h"

#include <QGuiApplication>
#include <poll.h>
#include <wayland-client.h>

namespace {

void answered(void* done, wl_callback*, uint32_t)
{
    *static_cast<bool*>(done) = true;
}

const wl_callback_listener syncListener { answered };

} // namespace

WaylandDisplay::Reach WaylandDisplay::roundTrip(wl_display* display, std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    bool done = false;
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &syncListener, &done);
    Reach reach = Reach::Answers;
    while (!done && reach == Reach::Answers) {
        // Nonzero means that events are still queued. After a zero, the read must be either
        // carried out or cancelled, as both branches below do.
        if (wl_display_prepare_read(display) != 0) {
            // Events read before wait for their dispatch first.
            if (wl_display_dispatch_pending(display) < 0)
                reach = Reach::NoConnection;
            continue;
        }
        // The sync request may still sit in the client's buffer; unsent, it would never be
        // answered.
        wl_display_flush(display);
        const int ready = DescriptorWait::until(wl_display_get_fd(display), POLLIN, deadline);
        if (ready <= 0) {
            wl_display_cancel_read(display);
            reach = ready == 0 ? Reach::NoAnswer : Reach::NoConnection;
        } else if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            reach = Reach::NoConnection;
        }
    }
    // The listener points at done on this stack, so the callback must not outlive the call, least
    // of all after a timeout.
    wl_callback_destroy(sync);
    return reach;
}

WaylandDisplay::Reach WaylandDisplay::reach(std::chrono::milliseconds timeout)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return Reach::NoConnection;
    const Reach reach = roundTrip(display, timeout);
    wl_display_disconnect(display);
    return reach;
}

QByteArray WaylandDisplay::socketPath(const QByteArray& runtimeDir, const QByteArray& display)
{
    const QByteArray name = display.isEmpty() ? QByteArray("wayland-0") : display;
    // With "/run/user/1000" and an empty display this gives "/run/user/1000/wayland-0".
    return name.startsWith('/') ? name : runtimeDir + '/' + name;
}

bool WaylandDisplay::inUse()
{
    return QGuiApplication::platformName().startsWith("wayland");
}
