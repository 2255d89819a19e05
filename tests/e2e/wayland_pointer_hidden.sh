#!/usr/bin/env bash
# The pointer hidden over the show on every output of a Wayland session: a pointer that
# is there before the show starts, and one that moves onto another output's stage
# later, shows no arrow over the black margins, where any drawn pixel is the arrow's.
# Screenshots with the cursor drawn in (grim -c; the software cursor of a headless sway is
# in every screenshot anyway), one output at a time.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
swaymsg create_output >/dev/null || e2e_fail "swaymsg create_output failed"
WL_LAYOUT=2944x1080

# cursor_shot OUTPUT: that output with the cursor drawn in, as $E2E_TMP/shot.png.
cursor_shot() {
    grim -c -o "$1" "$E2E_TMP/shot.png" 2>"$E2E_TMP/grim.err" || e2e_fail "grim: $(cat "$E2E_TMP/grim.err")"
}

# Over the desktop the arrow shows: the screenshots can see it.
wl_pointer to 50 50
sleep 1
cursor_shot HEADLESS-1
[ "$(region_diff "$E2E_TMP/shot.png" 24x24+50+50 "$E2E_TMP/shot.png" 24x24+150+150)" -gt 20 ] \
    || e2e_fail "no arrow over the desktop in the screenshot"

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
wl_wait_windows "Screen Saver Main Form" 2 15
sleep 1
cursor_shot HEADLESS-1
[ "$(region_max "$E2E_TMP/shot.png" 24x24+50+50)" -eq 0 ] || e2e_fail "the arrow shows over the show's first output"

# One counted move onto the other output's margin; the show goes on.
wl_pointer to 1074 50
sleep 1
cursor_shot HEADLESS-2
[ "$(region_max "$E2E_TMP/shot.png" 24x24+50+50)" -eq 0 ] || e2e_fail "the arrow shows over the show's second output"
kill -0 "$show" 2>/dev/null || e2e_fail "the show ended"
[ ! -s "$E2E_TMP/stderr-$show" ] || e2e_fail "the show wrote: $(cat "$E2E_TMP/stderr-$show")"
echo "PASS"
