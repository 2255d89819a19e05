#!/usr/bin/env bash
# /S --fill on a 3840 x 2160 screen: the 800 x 600 stage fills the screen's height, 2880 x
# 2160 device pixels in the middle, black beside it, scaled smoothly; the mouse rules stay
# in the stage's logical pixels (3.6 device pixels each), so a key, a press on the margin
# and the fourth counted move still end it, a press on the stage does not. The shows that
# --idle 2 --fill starts fill the screen too.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

e2e_start_xvfb 3840x2160
SHOW="Screen Saver Main Form"

# Stage pixels to screen pixels: 3.6 each, the stage's left edge within two pixels of 480.
screen_x() { echo $((480 + $1 * 36 / 10)); }
screen_y() { echo $(($1 * 36 / 10)); }
# The bare stage background (no layer with a move handler) and a point of Picture1.
BARE_X=$(screen_x 110) BARE_Y=$(screen_y 50)
PIC_X=$(screen_x 700) PIC_Y=$(screen_y 500)

# expect_filled FILE: the stage covers the screen's height and 2880 of its width, in the
# middle, smoothly scaled: pictures of a few hundred colours scaled pixel by pixel keep
# their few hundred; scaled smoothly they blend into tens of thousands.
expect_filled() {
    for margin in 476x2160+0+0 474x2160+3366+0; do
        [ "$(region_max "$1" $margin)" -eq 0 ] || e2e_fail "the margin $margin is not black"
    done
    for edge in 4x2160+484+0 4x2160+3354+0 2860x4+490+0 2860x4+490+2156; do
        [ "$(region_max "$1" $edge)" -gt 0 ] || e2e_fail "the stage does not reach $edge"
    done
    local colours
    colours=$(convert "$1" -crop 2860x2160+490+0 +repage -format '%k' info:)
    echo "colours on the stage: $colours"
    [ "$colours" -gt 5000 ] || e2e_fail "the stage is not scaled smoothly: $colours colours"
}

# start_show: the show with the pointer parked on the bare stage, so that the window
# appearing under it counts no move; waits for its first frames.
start_show() {
    xdotool mousemove "$BARE_X" "$BARE_Y"
    e2e_start "$CHRONIVEX" /S --fill
    e2e_wait_window "$SHOW" 15 >/dev/null
    sleep 1.5
}

start_show
e2e_screenshot "$E2E_TMP/show.png"
expect_filled "$E2E_TMP/show.png"
[ -z "$(grep -v QStandardPaths "$E2E_TMP/stderr-$E2E_PID")" ] || e2e_fail "/S --fill said: $(cat "$E2E_TMP/stderr-$E2E_PID")"
xdotool key x
e2e_ended_at_once "a key"

start_show
xdotool click 1
e2e_still_running "a press on the stage"
e2e_counted_moves_end "$BARE_X" "$BARE_Y" "$PIC_X" "$PIC_Y" 4

start_show
xdotool mousemove 200 1000 click 1
e2e_ended_at_once "a press on the margin"

# The idle starter's show, after 2 s without input.
e2e_start "$CHRONIVEX" --idle 2 --fill
starter=$E2E_PID
e2e_wait_window "$SHOW" 15 >/dev/null
sleep 2
e2e_screenshot "$E2E_TMP/idle-show.png"
expect_filled "$E2E_TMP/idle-show.png"
kill -TERM "$starter"
e2e_wait_exit "$starter" 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the idle starter ended with $E2E_STATUS"
sleep 1
[ -z "$(e2e_windows "$SHOW")" ] || e2e_fail "the idle starter's show stayed after the starter"
echo "PASS"
