#!/usr/bin/env bash
# A show in a daemon's window leaves to the daemon what is the daemon's:
# - the pointer stays where the user left it, in a daemon's window that covers the screen
#   and on the root window (--root without one);
# - no request to a window manager (_NET_WM_STATE) goes out for a window the program does
#   not own;
# - ten pointer moves, a click and a key over a preview pane (--window-id) leave the show
#   running;
# - a SIGTERM or SIGINT sent right after the window changes to a size that needs another
#   scale ends the show by that signal within 2 s, every time.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 1280x800
export XDG_CONFIG_HOME=$E2E_TMP/config

now_ms() { echo $(($(date +%s%N) / 1000000)); }

pointer() {
    xdotool getmouselocation --shell | head -n 2 | tr '\n' ' '
}

# Requests to a window manager go to the root window, where this client listens.
xev -root -event structure >"$E2E_TMP/root-events" &
E2E_PIDS+=($!)

# stop_show PID: SIGTERM, and the end by that signal a daemon expects.
stop_show() {
    kill -TERM "$1"
    e2e_wait_exit "$1" 5
    [ "$E2E_STATUS" -eq 143 ] || e2e_fail "the show ended with $E2E_STATUS on SIGTERM"
}

xdotool mousemove 1200 700
e2e_start_host chronivex-cover 1280x800+0+0 -bw 0
cover=$E2E_HOST
cover_host=$E2E_PID
XSCREENSAVER_WINDOW=$cover e2e_start "$CHRONIVEX" /S
show=$E2E_PID
e2e_show_in "$cover" >/dev/null
sleep 1
[ "$(pointer)" = "X=1200 Y=700 " ] || e2e_fail "the show in a window over the screen moved the pointer: $(pointer)"
stop_show "$show"
kill -TERM "$cover_host"

root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
e2e_start "$CHRONIVEX" --root
show=$E2E_PID
e2e_show_in "$root" >/dev/null
sleep 1
[ "$(pointer)" = "X=1200 Y=700 " ] || e2e_fail "the show on the root window moved the pointer: $(pointer)"
stop_show "$show"

! grep -q _NET_WM_STATE "$E2E_TMP/root-events" \
    || e2e_fail "a window-manager request went out: $(grep -A3 _NET_WM_STATE "$E2E_TMP/root-events")"

# The pane of a settings program: no daemon takes the input there.
e2e_start_host chronivex-pane 640x480+100+100 -bw 0
pane=$E2E_HOST
id=$(printf '0x%x' "$pane")
XSCREENSAVER_WINDOW=$id e2e_start "$CHRONIVEX" --root --window-id "$id"
show=$E2E_PID
e2e_show_in "$pane" >/dev/null
sleep 1
for i in $(seq 10); do
    xdotool mousemove $((300 + 20 * i)) $((300 + 10 * i))
    sleep 0.1
done
xdotool click 1 key x
sleep 1
kill -0 "$show" 2>/dev/null || e2e_fail "input over the pane ended the show"
stop_show "$show"

# A start anew at the new scale never swallows the signal that came with the new size.
for round in $(seq 10); do
    if [ $((round % 2)) -eq 1 ]; then
        size=(1000 750) signal=TERM status=143
    else
        size=(640 480) signal=INT status=130
    fi
    XSCREENSAVER_WINDOW=$id e2e_start "$CHRONIVEX" --root --window-id "$id"
    show=$E2E_PID
    e2e_show_in "$pane" >/dev/null
    sleep 0.5
    xdotool windowsize "$pane" "${size[@]}"
    kill -"$signal" "$show"
    start_ms=$(now_ms)
    e2e_wait_exit "$show" 5
    ms=$(($(now_ms) - start_ms))
    [ "$E2E_STATUS" -eq "$status" ] || e2e_fail "round $round: SIG$signal after a resize gave status $E2E_STATUS"
    [ "$ms" -le 2000 ] || e2e_fail "round $round: SIG$signal after a resize took $ms ms"
    echo "round $round: SIG$signal after a resize to ${size[0]}x${size[1]}: status $E2E_STATUS in $ms ms"
done
echo "PASS"
