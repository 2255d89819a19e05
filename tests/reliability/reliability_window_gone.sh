#!/usr/bin/env bash
# A window the program draws in that another client destroys (xdotool windowclose) ends
# the program as a close does: the show's and the dialog's own windows, and a daemon's
# window the show draws in, within a second. So does a close request (WM_DELETE_WINDOW)
# to the show's window in a daemon's, the stage shrunk or not. In a daemon's window
# SIGTERM ends the show by that signal, as a daemon expects of its hacks. Without a
# session bus no run leaves a bus daemon behind.
source "$(dirname "$0")/../e2e/lib/lib.sh"

command -v dbus-launch >/dev/null || e2e_fail "dbus-launch (dbus-x11) is missing: a launched bus could not be seen"
e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
unset DBUS_SESSION_BUS_ADDRESS

# bus_daemons: the pids of the bus daemons that clients of this X server launched.
bus_daemons() {
    local pid
    for pid in $(pgrep -x 'dbus-launch|dbus-daemon' || true); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}
before=$(bus_daemons)

# ends_within PID MS WHAT: the program ends within that time after the caller's action.
ends_within() {
    local start=$(date +%s%N) i
    for i in $(seq $(($2 / 50))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    local took_ms=$((($(date +%s%N) - start) / 1000000))
    kill -0 "$1" 2>/dev/null && e2e_fail "$3: still running after $took_ms ms"
    e2e_wait_exit "$1" 1
    echo "$3: status $E2E_STATUS after $took_ms ms"
}

for mode in "/S:Screen Saver Main Form" "/C:Chronivex Optionen"; do
    e2e_start "$CHRONIVEX" "${mode%%:*}"
    pid=$E2E_PID
    window=$(e2e_wait_window "${mode#*:}" 15)
    sleep 1
    xdotool windowclose "$window"
    ends_within "$pid" 1000 "${mode%%:*}, its window destroyed"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "${mode%%:*}: status $E2E_STATUS"
done

# start_in_host NAME [WxH]: a foreign window (640 x 480, smaller than the stage, unless
# given) and a show drawing into it; ids in host and show.
start_in_host() {
    e2e_start xmessage -name "$1" -geometry "${2:-640x480}+0+0" "host"
    host=$(e2e_wait_window "$1" 10)
    XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") e2e_start "$CHRONIVEX" /S
    show=$E2E_PID
    local i
    for i in $(seq 150); do
        xwininfo -id "$host" -children | grep -q '"Screen Saver Main Form"' && break
        sleep 0.1
    done
    sleep 1
}

start_in_host chronivex-host-1
xdotool windowclose "$host"
ends_within "$show" 1000 "a daemon's window destroyed"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "a daemon's window destroyed: status $E2E_STATUS"

# Qt hid the view that shrinks the stage and the show ran on with nothing to show.
for size in 640x480 1000x700; do
    start_in_host "chronivex-host-$size" "$size"
    "$X11_CLOSE" "$(xwininfo -id "$host" -children | awk '/"Screen Saver Main Form"/ { print $1; exit }')"
    ends_within "$show" 1000 "the show's window in a $size daemon's window asked to close"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "the show's window in a $size daemon's window asked to close: status $E2E_STATUS"
done

start_in_host chronivex-host-2
kill -TERM "$show"
ends_within "$show" 2000 "SIGTERM in a daemon's window"
[ "$E2E_STATUS" -eq 143 ] || e2e_fail "SIGTERM in a daemon's window: status $E2E_STATUS, not death by SIGTERM"
xwininfo -id "$host" >/dev/null 2>&1 || e2e_fail "the daemon's window did not survive the show"

left=$(comm -13 <(sort <<<"$before") <(bus_daemons | sort))
if [ -n "$left" ]; then
    kill $left 2>/dev/null || true
    e2e_fail "bus daemons left behind: $(ps -o pid,args -p "$(tr '\n' ',' <<<"$left" | sed 's/,$//')")"
fi
for pid in "${E2E_PIDS[@]}"; do
    ! grep -qi "error\|sanitizer" "$E2E_TMP/stderr-$pid" 2>/dev/null || e2e_fail "$(cat "$E2E_TMP/stderr-$pid")"
done
echo "PASS"
