#!/usr/bin/env bash
# One show per Wayland session, on every output: with a second output beside the first
# (1024x768 and 1920x1080), /S puts a full-screen window on each, each with the 800x600
# stage centred in black margins, also after the show's own output takes a new mode; a
# second /S ends at once with status 0 and no window of its own; a key ends both windows
# with status 0. A show killed outright leaves nothing
# that stops the next /S.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
swaymsg create_output >/dev/null || e2e_fail "swaymsg create_output failed"
[ "$(swaymsg -t get_outputs | jq -r '[.[] | "\(.name) \(.rect.x) \(.rect.width)x\(.rect.height)"] | join(", ")')" \
    = "HEADLESS-1 0 1024x768, HEADLESS-2 1024 1920x1080" ] || e2e_fail "outputs: $(swaymsg -t get_outputs)"

# stage_missing OUTPUT_X WIDTH HEIGHT: says what is amiss unless the output at OUTPUT_X
# of the screenshot shows the stage in its middle and the rest black. Picture1 reaches
# one pixel beyond the stage on the right and at the bottom: those lines are its, not
# the margin's.
stage_missing() {
    local x=$(($1 + ($2 - 800) / 2)) y=$((($3 - 600) / 2)) region
    for region in "$((x - $1))x$3+$1+0" "$(($1 + $2 - x - 801))x$3+$((x + 801))+0" \
        "800x$y+$x+0" "801x$((y - 1))+$x+$((y + 601))"; do
        [ "$(region_max "$E2E_TMP/shot.png" "$region")" -eq 0 ] || echo "output at $1: margin $region is not black"
    done
    [ "$(region_mean "$E2E_TMP/shot.png" "800x600+$x+$y")" -ge 20 ] || echo "output at $1: no stage at $x,$y"
}

# expect_stages "OUTPUT_X WIDTH HEIGHT"...: fails unless within 5 s every output named
# shows the stage in its middle. Each window draws its first frame when its output has
# mapped it.
expect_stages() {
    local i output missing
    for i in $(seq 10); do
        sleep 0.5
        wl_screenshot "$E2E_TMP/shot.png"
        missing=$(for output in "$@"; do stage_missing $output; done)
        [ -n "$missing" ] || return 0
    done
    e2e_fail "$missing"
}

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
wl_wait_windows "Screen Saver Main Form" 2 15
[ "$(wl_windows "Screen Saver Main Form" | sort | tr '\n' ' ')" = "HEADLESS-1 1 $show HEADLESS-2 1 $show " ] \
    || e2e_fail "not one full-screen window on each output: $(wl_windows "Screen Saver Main Form")"
expect_stages "0 1024 768" "1024 1920 1080"

# A new mode on the show's own output (the second output moves to the right of it).
swaymsg output HEADLESS-1 mode 1280x720 >/dev/null || e2e_fail "swaymsg output mode failed"
expect_stages "0 1280 720" "1280 1920 1080"

e2e_start "$CHRONIVEX" /S
e2e_wait_exit "$E2E_PID" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the second /S exited with $E2E_STATUS"
[ ! -s "$E2E_TMP/stderr-$E2E_PID" ] || e2e_fail "the second /S wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
[ "$(wl_windows "Screen Saver Main Form" | wc -l)" -eq 2 ] || e2e_fail "the second /S changed the windows: $(wl_windows "Screen Saver Main Form")"

wl_keys x
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "a key ended the show with status $E2E_STATUS"
wl_wait_windows "Screen Saver Main Form" 0 2

e2e_start "$CHRONIVEX" /S
wl_wait_windows "Screen Saver Main Form" 2 15
kill -KILL "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
wl_wait_windows "Screen Saver Main Form" 0 5
e2e_start "$CHRONIVEX" /S
wl_wait_windows "Screen Saver Main Form" 2 15
echo "PASS"
