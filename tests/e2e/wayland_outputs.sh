#!/usr/bin/env bash
# The show on two outputs of a Wayland session with a pointer device, whose cursor sway
# draws on one output only: 4 s after the show's windows appear, both outputs show the
# 800x600 stage centred on black, the pointer's output and the other alike, with the
# pointer on either output; and again after the second output takes a new mode (1920x1080
# to 1024x768). Screenshots one output at a time.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
swaymsg create_output >/dev/null || e2e_fail "swaymsg create_output failed"
WL_LAYOUT=2944x1080

# expect_stage OUTPUT WIDTH HEIGHT: that output shows the stage centred, black around it.
expect_stage() {
    grim -o "$1" "$E2E_TMP/$1.png" 2>"$E2E_TMP/grim.err" || e2e_fail "grim: $(cat "$E2E_TMP/grim.err")"
    [ "$(identify -format '%wx%h' "$E2E_TMP/$1.png")" = "${2}x$3" ] || e2e_fail "$1 is not ${2}x$3"
    expect_centred "$E2E_TMP/$1.png" "$2" "$3"
}

# show_with_pointer_at X Y: the pointer on a bare point of one output's stage, then the
# show; 4 s after its windows appear, both outputs show the stage.
show_with_pointer_at() {
    wl_pointer to "$1" "$2"
    e2e_start "$CHRONIVEX" /S
    wl_wait_windows "Screen Saver Main Form" 2 15
    sleep 4
    expect_stage HEADLESS-1 1024 768
    expect_stage HEADLESS-2 1920 1080
}

# The pointer on the second output: the show's own output is the one without a cursor.
show_with_pointer_at $((1024 + 560 + 110)) $((240 + 50))
wl_keys x
e2e_wait_exit "$E2E_PID" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "a key ended the show with status $E2E_STATUS"
wl_wait_windows "Screen Saver Main Form" 0 5

# The pointer on the show's own output: the mirror's output is the one without a cursor.
show_with_pointer_at $((112 + 110)) $((84 + 50))
swaymsg output HEADLESS-2 mode 1024x768 >/dev/null || e2e_fail "swaymsg output mode failed"
sleep 2
expect_stage HEADLESS-2 1024 768
expect_stage HEADLESS-1 1024 768
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the show ended"
[ ! -s "$E2E_TMP/stderr-$E2E_PID" ] || e2e_fail "the show wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
echo "PASS"
