#!/usr/bin/env bash
# The show under a real X server at 1024x768: the 800x600 stage is centred at (112,84)
# with a black margin; a press on the margin ends the show at once, a press on the stage
# does not; the fourth move over the skyline picture ends it, moves over the bare stage
# background never count.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

e2e_start_xvfb 1024x768

# Stage pixels to screen pixels.
screen_x() { echo $(($1 + 112)); }
screen_y() { echo $(($1 + 84)); }
# The bare stage background (no layer with a move handler) and a point of Picture1.
BARE_X=$(screen_x 110) BARE_Y=$(screen_y 50)
PIC_X=$(screen_x 700) PIC_Y=$(screen_y 500)

# start_show: the show with the pointer parked on the bare stage, so that the window
# appearing under it counts no move; waits for its first frame.
start_show() {
    xdotool mousemove $BARE_X $BARE_Y
    e2e_start "$CHRONIVEX" /S
    e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
    sleep 1
}

start_show
shot=$E2E_TMP/shot.png
e2e_screenshot "$shot"
# Picture1 (12015 x 6495 twips from stage row 168) reaches one pixel beyond the stage
# on the right and at the bottom: those lines are its, not the margin's.
for margin in 112x768+0+0 111x768+913+0 800x84+112+0 801x83+112+685; do
    [ "$(region_max "$shot" $margin)" -eq 0 ] || e2e_fail "margin $margin is not black"
done
# Each edge of the stage shows something: the stage lies exactly in the middle.
for edge in 1x600+112+84 1x600+911+84 800x1+112+84 800x1+112+683; do
    [ "$(region_max "$shot" $edge)" -gt 0 ] || e2e_fail "stage edge $edge is black"
done
[ "$(region_mean "$shot" 800x600+112+84)" -ge 20 ] || e2e_fail "the stage is dark"

xdotool click 1
e2e_still_running "a press on the stage"
e2e_counted_moves_end "$BARE_X" "$BARE_Y" "$PIC_X" "$PIC_Y" 1

start_show
xdotool mousemove 50 50 click 1
e2e_ended_at_once "a press on the margin"
echo "PASS"
