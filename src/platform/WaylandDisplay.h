#pragma once

// The Wayland display before Qt starts, which would abort where it cannot connect.
namespace WaylandDisplay {

// True when the display WAYLAND_DISPLAY names accepts a connection.
bool reachable();

} // namespace WaylandDisplay
