#!/usr/bin/env bash
# A daemon's window and the preview's host are X windows, drawn through X11 also where
# QT_QPA_PLATFORM asks for Wayland ("wayland", or the list "wayland;xcb"), in a Wayland
# session with an X display beside it: XSCREENSAVER_WINDOW, --window-id and --root show
# the stage in that window, /P shows the picture in its host, and no window appears on
# the compositor.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
e2e_start_xvfb 1024x768

# stop_show PID EXPECTED: SIGTERM, and the status a daemon (143) or the preview (0) gives.
stop_show() {
    kill -TERM "$1"
    e2e_wait_exit "$1" 5
    [ "$E2E_STATUS" -eq "$2" ] || e2e_fail "$what: ended with $E2E_STATUS on SIGTERM, not $2"
}

e2e_start_host chronivex-host 640x480+0+0 -bw 0
host=$E2E_HOST
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
import -window "$host" "$E2E_TMP/before.png"

export QT_QPA_PLATFORM=wayland
what="QT_QPA_PLATFORM=wayland XSCREENSAVER_WINDOW"
XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") e2e_start "$CHRONIVEX" /S
[ "$(e2e_show_in "$host")" = "640x480+0+0" ] || e2e_fail "$what: the show does not fill the window"
sleep 2
import -window "$host" "$E2E_TMP/drawn.png"
changed=$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/drawn.png" null: 2>&1 || true)
echo "$what: pixels changed in the window: $changed of 307200"
[ "$changed" -gt 200000 ] || e2e_fail "$what: the show drew only $changed pixels into the window"
stop_show "$E2E_PID" 143

for platform in wayland 'wayland;xcb'; do
    export QT_QPA_PLATFORM=$platform
    what="QT_QPA_PLATFORM=$platform --window-id"
    e2e_start "$CHRONIVEX" --window-id "$host"
    [ "$(e2e_show_in "$host")" = "640x480+0+0" ] || e2e_fail "$what: the show does not fill the window"
    stop_show "$E2E_PID" 143

    what="QT_QPA_PLATFORM=$platform --root"
    e2e_start "$CHRONIVEX" --root
    e2e_show_in "$root" >/dev/null
    stop_show "$E2E_PID" 143

    what="QT_QPA_PLATFORM=$platform /P"
    e2e_start "$CHRONIVEX" /P "$host"
    for i in $(seq 100); do
        xwininfo -id "$host" -children | grep -q '"chronivex"' && break
        sleep 0.1
    done
    xwininfo -id "$host" -children | grep -q '"chronivex"' || e2e_fail "$what: no picture in the host"
    stop_show "$E2E_PID" 0
done
[ -z "$(wl_windows "Screen Saver Main Form")" ] || e2e_fail "a window appeared on the compositor"
echo "PASS"
