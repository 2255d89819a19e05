#pragma once

class QWidget;

// NOTE: sway 1.7 may hand a full-screen window's own picture to its output as it is (direct
// scan-out), and keeps one note for all outputs of whether it last did. With the pointer's
// cursor drawn on one output and not on another, the other output, when it composes again
// (as it does for every screenshot), repaints only what changed since over what it showed
// before the window came: sway's grey desktop stays for seconds to minutes, in screenshots,
// screen sharing and remote desktops alike. A window of more than one surface is never
// scanned out, so each window of the show is given a second one.
namespace ComposedWindow {

// In a Wayland session, a transparent one-pixel surface on the shown window, which lets
// every press through to it; elsewhere nothing.
void keep(QWidget& window);

} // namespace ComposedWindow
