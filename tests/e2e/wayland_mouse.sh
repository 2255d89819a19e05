#!/usr/bin/env bash
# The show's mouse rules in a Wayland session, through a virtual pointer: moves over the
# bare stage background never count, three moves over the skyline picture leave the show
# running and the fourth ends it with status 0; a press on the stage does not end it, a
# press on the margin ends it at once. The 800x600 stage lies at (112,84) of the output.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

# The bare stage background (no layer with a move handler) and a point of Picture1.
BARE_X=222 BARE_Y=134
PIC_X=812 PIC_Y=584

# start_show: the show with the pointer parked on the bare stage, so that the window
# appearing under it counts no move; waits for its first frame.
start_show() {
    wl_pointer to $BARE_X $BARE_Y
    e2e_start "$CHRONIVEX" /S
    wl_wait_windows "Screen Saver Main Form" 1 15
    sleep 1
}

wl_start_sway
start_show
wl_pointer click
e2e_still_running "a press on the stage"
for i in $(seq 12); do
    wl_pointer to $((BARE_X + i % 4)) $((BARE_Y + i / 4))
done
e2e_still_running "moves over the bare stage background"
wl_pointer to $PIC_X $PIC_Y
for i in 1 2; do
    wl_pointer move 2 2
done
e2e_still_running "three moves over Picture1"
wl_pointer move -2 -2
e2e_ended_at_once "the fourth move over Picture1"

start_show
wl_pointer to 50 50
wl_pointer click
e2e_ended_at_once "a press on the margin"
echo "PASS"
