#!/usr/bin/env bash
# One show per Wayland session, whatever name WAYLAND_DISPLAY gives the compositor's
# socket: with a show started on the socket's whole path, a second /S that names the same
# socket otherwise (a name in the runtime folder, a relative path, a link, the whole path
# spelled with "./") ends at once with status 0, no word and no window of its own.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
socket=$WAYLAND_DISPLAY
# The compositor's socket under a name in the clients' own runtime folder, and a link to it
# elsewhere.
ln -s "$socket" "$XDG_RUNTIME_DIR/wayland-1"
ln -s "$socket" "$E2E_TMP/display-link"

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
wl_wait_windows "Screen Saver Main Form" 1 15
for name in wayland-1 ./wayland-1 "$XDG_RUNTIME_DIR/wayland-1" "$E2E_TMP/display-link" \
    "$(dirname "$socket")/./$(basename "$socket")"; do
    WAYLAND_DISPLAY=$name e2e_start "$CHRONIVEX" /S
    e2e_wait_exit "$E2E_PID" 10
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "WAYLAND_DISPLAY=$name: the second /S exited with $E2E_STATUS"
    [ ! -s "$E2E_TMP/stderr-$E2E_PID" ] \
        || e2e_fail "WAYLAND_DISPLAY=$name: the second /S wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
    [ "$(wl_windows "Screen Saver Main Form")" = "HEADLESS-1 1 $show" ] \
        || e2e_fail "WAYLAND_DISPLAY=$name: the windows changed: $(wl_windows "Screen Saver Main Form")"
done

wl_keys x
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "a key ended the show with status $E2E_STATUS"
echo "PASS"
