#!/usr/bin/env bash
# Which display a mode with a window takes, seen where no compositor runs: a Wayland
# display is preferred (one that cannot be reached says so), a daemon's window and the
# preview need an X11 display and say so with only a Wayland one, and with neither display
# the line says neither is set. Each ends in one line on stderr with status 1, no core.
# An X window still takes the X display where both are named.
source "$(dirname "$0")/lib/lib.sh"

# expect_refusal TEXT COMMAND...: one line on stderr holding TEXT, status 1.
expect_refusal() {
    local text=$1 status=0
    shift
    "$@" 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "$*: status $status, not 1: $(cat "$E2E_TMP/stderr")"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] || e2e_fail "$*: stderr is not one line: $(cat "$E2E_TMP/stderr")"
    grep -qF "$text" "$E2E_TMP/stderr" || e2e_fail "$*: the line does not say \"$text\": $(cat "$E2E_TMP/stderr")"
}

wayland_only="env -u DISPLAY WAYLAND_DISPLAY=wayland-e2e-none"
for mode in /S /C; do
    expect_refusal 'cannot reach the Wayland display "wayland-e2e-none"' $wayland_only "$CHRONIVEX" $mode
    expect_refusal 'cannot reach the Wayland display "wayland-e2e-none"' \
        $wayland_only DISPLAY=:4711 "$CHRONIVEX" $mode
done
for command in "--root" "-window-id 0x10" "--video --window-id 16" "/P 1234"; do
    expect_refusal 'need an X11 display; only the Wayland display "wayland-e2e-none" is set' \
        $wayland_only "$CHRONIVEX" $command
done
expect_refusal 'need an X11 display' $wayland_only XSCREENSAVER_WINDOW=0x10 "$CHRONIVEX" /S
expect_refusal 'neither a Wayland nor an X display is set' env -u DISPLAY "$CHRONIVEX" /S
expect_refusal 'neither a Wayland nor an X display is set' env -u DISPLAY "$CHRONIVEX" --root

# The preview's host is an X window: with both displays named it takes the X one, finds no
# host and ends at its first tick.
e2e_start_xvfb 640x480
status=0
WAYLAND_DISPLAY=wayland-e2e-none timeout 10 "$CHRONIVEX" /P 0 2>"$E2E_TMP/stderr" || status=$?
[ "$status" -eq 0 ] || e2e_fail "/P beside a Wayland display: status $status: $(cat "$E2E_TMP/stderr")"
[ ! -s "$E2E_TMP/stderr" ] || e2e_fail "/P beside a Wayland display wrote: $(cat "$E2E_TMP/stderr")"
echo "PASS"
