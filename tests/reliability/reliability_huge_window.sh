#!/usr/bin/env bash
# A daemon's window larger than any screen (16000 x 12000, 32000 x 24000; X windows may
# exceed their screen): the show draws in its middle part of 8K's size, black around, so
# its peak memory stays at what an 8K window takes, with --fill (the stage's scale capped
# at 8K's) and without. The stage stays centred in the whole window.
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/show_regions.sh"

e2e_start_xvfb 1280x800
export XDG_CONFIG_HOME=$E2E_TMP/config

# peak WxH [SWITCH...]: the show's peak memory in KiB, 4 s after it is in such a window, in
# E2E_PEAK_KIB.
peak() {
    x11_window "$DISPLAY" "$1"
    local window=$E2E_HOST show
    e2e_start "$CHRONIVEX" --window-id "$window" "${@:2}"
    show=$E2E_PID
    e2e_show_in "$window" >/dev/null
    sleep 4
    kill -0 "$show" 2>/dev/null || e2e_fail "the show in a $1 window ended"
    E2E_PEAK_KIB=$(awk '/^VmHWM:/ { print $2 }' "/proc/$show/status")
    kill -TERM "$show"
    e2e_wait_exit "$show" 5
}

peak 7680x4320 --fill
largest=$E2E_PEAK_KIB
echo "peak in a 7680x4320 window with --fill: $largest KiB"
for entry in "16000x12000 --fill" "16000x12000" "32000x24000 --fill"; do
    # shellcheck disable=SC2086 # the size and the switches are words
    peak $entry
    echo "peak in a window of $entry: $E2E_PEAK_KIB KiB"
    [ $((E2E_PEAK_KIB * 10)) -le $((largest * 11)) ] \
        || e2e_fail "$entry: $E2E_PEAK_KIB KiB, an 8K window takes $largest KiB"
done

# The window's middle on the screen: the stage is there, black around it as far as the
# screen shows.
x11_window "$DISPLAY" 16000x12000
window=$E2E_HOST
xdotool windowmove "$window" -7360 -5600
e2e_start "$CHRONIVEX" --window-id "$window"
show=$E2E_PID
e2e_show_in "$window" >/dev/null
sleep 3
e2e_screenshot "$E2E_TMP/middle.miff"
expect_centred "$E2E_TMP/middle.miff" 1280 800
echo "PASS"
