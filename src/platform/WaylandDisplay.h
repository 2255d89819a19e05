#pragma once

#include <QByteArray>
#include <chrono>

struct wl_display;

// The Wayland display: before Qt starts, which would abort where it cannot connect and wait
// for good on a compositor that does not answer, and whether Qt runs on it.
namespace WaylandDisplay {

enum class Reach {
    Answers,
    // No compositor takes the connection (or it closes it at once).
    NoConnection,
    // The connection is taken, but no answer comes in time: a compositor that hangs.
    NoAnswer,
};

// Connects to the display WAYLAND_DISPLAY names and waits at most timeout for the
// compositor's answer to a round trip.
Reach reach(std::chrono::milliseconds timeout);

// Reads DISPLAY's events, dispatching them, until the compositor has answered everything
// sent before, waiting at most timeout: wl_display_roundtrip() waits for good.
Reach roundTrip(wl_display* display, std::chrono::milliseconds timeout);

// The socket a WAYLAND_DISPLAY names, as the Wayland library finds it: a whole path as it
// is, any other name in the runtime folder; empty means "wayland-0".
QByteArray socketPath(const QByteArray& runtimeDir, const QByteArray& display);

// True when Qt's platform is Wayland (any of its plugins).
bool inUse();

} // namespace WaylandDisplay
