#!/usr/bin/env bash
# Under a screen-saver daemon: XSCREENSAVER_WINDOW names a host window (hexadecimal or
# decimal) and /S draws the show into it at the host's size, with no top-level window of
# its own; the stage stays centred, black around, when the host changes its size; a
# second process for a second host (a second monitor) draws too; SIGTERM ends both by
# that signal and the hosts stay. A variable that names no window, or is not one whole
# number, is a clear error.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 1280x800
export XDG_CONFIG_HOME=$E2E_TMP/config

# pixels_differing A B: how many pixels of two pictures differ.
pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# brightest FILE GEOMETRY: the largest channel value (0 to 1) in that part of a picture.
brightest() {
    convert "$1" -crop "$2" +repage -format '%[fx:maxima.r>maxima.g?max(maxima.r,maxima.b):max(maxima.g,maxima.b)]' info:
}

e2e_start_host chronivex-host-1 640x480+0+0
first_host=$E2E_HOST
import -window "$first_host" "$E2E_TMP/before.png"
XSCREENSAVER_WINDOW=$(printf '0x%x' "$first_host") e2e_start "$CHRONIVEX" /S
first=$E2E_PID
[ "$(e2e_show_in "$first_host")" = "640x480+0+0" ] || e2e_fail "the show does not fill the host"
sleep 2
import -window "$first_host" "$E2E_TMP/drawn.png"
changed=$(pixels_differing "$E2E_TMP/before.png" "$E2E_TMP/drawn.png")
echo "pixels changed in the host: $changed of 307200"
[ "$changed" -gt 200000 ] || e2e_fail "the show drew only $changed pixels into the host"
! xwininfo -root -children | grep -q '"Screen Saver Main Form"' \
    || e2e_fail "a top-level show window appeared: $(xwininfo -root -children)"

# The host grows past the stage: the show follows, the 800 x 600 stage sits in the
# middle and black surrounds it (the skyline's layer reaches one pixel past the stage's
# right and bottom edges).
xdotool windowsize "$first_host" 1000 700
for i in $(seq 50); do
    [ "$(e2e_show_in "$first_host")" = "1000x700+0+0" ] && break
    sleep 0.1
done
[ "$(e2e_show_in "$first_host")" = "1000x700+0+0" ] || e2e_fail "the show did not follow the host's size"
sleep 1
import -window "$first_host" "$E2E_TMP/grown.png"
for band in 1000x50+0+0 1000x49+0+651 100x700+0+0 99x700+901+0; do
    [ "$(brightest "$E2E_TMP/grown.png" "$band")" = 0 ] || e2e_fail "not black around the stage at $band"
done
for edge in 800x4+100+50 800x4+100+646 4x600+100+50 4x600+896+50; do
    [ "$(brightest "$E2E_TMP/grown.png" "$edge")" != 0 ] || e2e_fail "the stage is not centred: black at $edge"
done

# A daemon's process for a second monitor is not refused by the show in the first.
e2e_start_host chronivex-host-2 320x240+700+0
second_host=$E2E_HOST
XSCREENSAVER_WINDOW=$second_host e2e_start "$CHRONIVEX" /S
second=$E2E_PID
[ "$(e2e_show_in "$second_host")" = "320x240+0+0" ] || e2e_fail "the second show does not fill its host"
kill -0 "$first" 2>/dev/null || e2e_fail "the first show ended"

# SIGTERM is the daemon's close request: each show closes and ends by that signal, the
# hosts stay.
for pid in "$first" "$second"; do
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 5
    [ "$E2E_STATUS" -eq 143 ] || e2e_fail "the show ended with $E2E_STATUS on SIGTERM, not by the signal"
done
for h in "$first_host" "$second_host"; do
    xwininfo -id "$h" >/dev/null 2>&1 || e2e_fail "host $h did not survive the show"
done

# A variable that names no window: a message and status 1, nothing shown. A host's id with
# more around it is no id either, though a number stands at its start.
for bad in 0x7ffffff junk "$(printf '0x%xzz' "$first_host")" "+$first_host" "${first_host}abc"; do
    status=0
    XSCREENSAVER_WINDOW=$bad timeout 10 "$CHRONIVEX" /S 2>"$E2E_TMP/bad.err" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "XSCREENSAVER_WINDOW=$bad gave status $status"
    grep -q "XSCREENSAVER_WINDOW=\"$bad\" names no window" "$E2E_TMP/bad.err" \
        || e2e_fail "no clear message for $bad: $(cat "$E2E_TMP/bad.err")"
done
[ -z "$(e2e_windows "Screen Saver Main Form")" ] || e2e_fail "a show window stayed"
echo "PASS"
