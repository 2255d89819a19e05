#!/usr/bin/env bash
# /P <id> puts the preview picture into a real host window at its top-left corner, cut
# to the host's size. SIGTERM (the desktop's close request), or a close request to the
# picture's window (WM_DELETE_WINDOW), ends the program with status 0 within one timer
# interval, takes the picture out of the host and leaves the host intact; destroying the
# host ends it within one interval (an id that names no window: command_line.sh). At
# device pixel ratios 2 and 1.5 the picture still fills exactly the host's client area.
source "$(dirname "$0")/lib/lib.sh"

interval_ms=400
# Scheduling slack of a shared machine on top of the one interval.
slack_ms=600

e2e_start_xvfb 640x480
export XDG_CONFIG_HOME=$E2E_TMP/config
picture=$(dirname "$0")/../../assets/ControlForm/Picture1.gif

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_host: a foreign 120 x 90 window, smaller than the 154 x 114 picture; its id in
# host and its program's pid in host_pid.
start_host() {
    e2e_start xmessage -name chronivex-preview-host -geometry 120x90+40+30 "preview host"
    host_pid=$E2E_PID
    host=$(e2e_wait_window chronivex-preview-host 10)
}

# embedded_children: how many windows of ours sit in the host.
embedded_children() {
    xwininfo -id "$host" -children | grep -c '"chronivex"' || true
}

# start_preview ID: /P with the host's id as given, waiting until the picture shows in
# the host.
start_preview() {
    e2e_start "$CHRONIVEX" /P "$1"
    preview=$E2E_PID
    local i
    for i in $(seq 100); do
        [ "$(embedded_children)" -eq 1 ] && return 0
        sleep 0.1
    done
    e2e_fail "the preview did not show in the host window"
}

# wait_end PID: waits for the program's end, at most 5 s; how long it took in ms.
wait_end() {
    local start_ms
    start_ms=$(now_ms)
    while kill -0 "$1" 2>/dev/null; do
        [ $(($(now_ms) - start_ms)) -lt 5000 ] || e2e_fail "process $1 still runs after 5 s"
        sleep 0.02
    done
    ms=$(($(now_ms) - start_ms))
    wait "$1" || e2e_fail "process $1 ended with status $?"
}

# The picture fills the host from its top-left corner, cut at the host's edges.
start_host
start_preview "$host"
xwininfo -id "$host" -children | grep '"chronivex"' | grep -q ' 120x90+0+0 ' \
    || e2e_fail "picture window not at 0,0 in the host's size: $(xwininfo -id "$host" -children)"
sleep 0.5
import -window "$host" "$E2E_TMP/host.png"
convert "$picture" -crop 120x90+0+0 +repage "$E2E_TMP/expected.png"
differing=$(compare -metric AE "$E2E_TMP/host.png" "$E2E_TMP/expected.png" null: 2>&1) || true
[ "$differing" = 0 ] || e2e_fail "the host shows $differing pixels that differ from the preview picture"

# SIGTERM: the picture leaves the host, the host stays, the program ends.
kill -TERM "$preview"
wait_end "$preview"
echo "SIGTERM to end: $ms ms"
[ "$ms" -le $((interval_ms + slack_ms)) ] || e2e_fail "SIGTERM took $ms ms to end the preview"
xwininfo -id "$host" >/dev/null 2>&1 || e2e_fail "the host window did not survive the preview"
kill -0 "$host_pid" 2>/dev/null || e2e_fail "the host program ended"
[ "$(embedded_children)" -eq 0 ] || e2e_fail "a window of the preview stayed in the host"

# The picture's window asked to close (WM_DELETE_WINDOW): as SIGTERM. Qt used to hide the
# picture, and the program ran on until the host went.
start_preview "$host"
"$X11_CLOSE" "$(xwininfo -id "$host" -children | awk '/"chronivex"/ { print $1; exit }')"
wait_end "$preview"
echo "WM_DELETE_WINDOW to end: $ms ms"
[ "$ms" -le $((interval_ms + slack_ms)) ] || e2e_fail "WM_DELETE_WINDOW took $ms ms to end the preview"
xwininfo -id "$host" >/dev/null 2>&1 || e2e_fail "the host window did not survive the preview"
[ "$(embedded_children)" -eq 0 ] || e2e_fail "a window of the preview stayed in the host"

# At other device pixel ratios the host is still measured in its own pixels: the picture
# window covers exactly its client area and the picture shows unscaled, pixel for pixel.
for ratio in 2 1.5; do
    QT_SCALE_FACTOR=$ratio start_preview "$host"
    xwininfo -id "$host" -children | grep '"chronivex"' | grep -q ' 120x90+0+0 ' \
        || e2e_fail "at ratio $ratio the picture window is not the host's size at 0,0: $(xwininfo -id "$host" -children)"
    sleep 0.5
    import -window "$host" "$E2E_TMP/host-$ratio.png"
    differing=$(compare -metric AE "$E2E_TMP/host-$ratio.png" "$E2E_TMP/expected.png" null: 2>&1) || true
    [ "$differing" = 0 ] || e2e_fail "at ratio $ratio the host shows $differing pixels that differ from the picture"
    kill -TERM "$preview"
    wait_end "$preview"
done

# The host's destruction ends the preview; the id given in hexadecimal this time.
start_preview "$(printf '&H%X' "$host")"
kill -TERM "$host_pid"
wait_end "$preview"
echo "host destroyed to end: $ms ms"
[ "$ms" -le $((interval_ms + slack_ms)) ] || e2e_fail "the preview outlived its host by $ms ms"

echo "PASS"
