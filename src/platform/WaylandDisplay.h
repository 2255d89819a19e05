#pragma once

// The Wayland display: before Qt starts, which would abort where it cannot connect, and
// whether Qt runs on it.
namespace WaylandDisplay {

// True when the display WAYLAND_DISPLAY names accepts a connection.
bool reachable();

// True when Qt's platform is Wayland (any of its plugins).
bool inUse();

} // namespace WaylandDisplay
