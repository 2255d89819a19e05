#!/usr/bin/env bash
# Which display a mode with a window takes, seen where no compositor runs: a Wayland
# display is preferred (one that cannot be reached says so), a daemon's window and the
# preview need an X11 display and say so with only a Wayland one, and with neither display
# the line says neither is set; a compositor that takes the connection and never answers
# (it hangs) is said within 10 s. Each ends in one line on stderr with status 1, no core.
# An X window still takes the X display where both are named, and QT_QPA_PLATFORM's list
# "wayland;xcb" takes the X display where the Wayland one is dead or hangs.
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

# A compositor that hangs: its socket takes connections into its queue and never answers.
silent=$E2E_TMP/wayland-silent
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(16)
time.sleep(600)' "$silent" &
E2E_PIDS+=($!)
for i in $(seq 50); do
    [ -S "$silent" ] && break
    sleep 0.1
done
[ -S "$silent" ] || e2e_fail "the silent socket was not made"
for mode in /S /C; do
    start_ms=$((${EPOCHREALTIME/./} / 1000))
    expect_refusal "the compositor of the Wayland display \"$silent\" does not answer" \
        timeout 20 env -u DISPLAY WAYLAND_DISPLAY="$silent" "$CHRONIVEX" $mode
    waited_ms=$((${EPOCHREALTIME/./} / 1000 - start_ms))
    echo "$mode on a silent compositor: refused after $waited_ms ms"
    [ "$waited_ms" -lt 10000 ] || e2e_fail "$mode on a silent compositor took $waited_ms ms"
done

# The preview's host is an X window: with both displays named it takes the X one and
# looks for the host there, which 0 does not name.
e2e_start_xvfb 640x480
status=0
WAYLAND_DISPLAY=wayland-e2e-none timeout 10 "$CHRONIVEX" /P 0 2>"$E2E_TMP/stderr" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] && grep -q '^chronivex: "0" reads as 0: ' "$E2E_TMP/stderr" \
    || e2e_fail "/P beside a Wayland display: status $status: $(cat "$E2E_TMP/stderr")"

# Qt's fallback list: the Wayland display dead, or hanging, the show takes the X display.
for wayland in wayland-e2e-none "$silent"; do
    QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=$wayland e2e_start "$CHRONIVEX" /S
    e2e_wait_window "Screen Saver Main Form" 20 >/dev/null
    kill -TERM "$E2E_PID"
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "'wayland;xcb' with $wayland: the show ended with $E2E_STATUS"
    [ ! -s "$E2E_TMP/stderr-$E2E_PID" ] \
        || e2e_fail "'wayland;xcb' with $wayland wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
done
echo "PASS"
