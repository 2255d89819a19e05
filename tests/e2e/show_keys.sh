#!/usr/bin/env bash
# The show's keys under a real X server at 1024x768: Escape ends it at once; C opens the
# earth and the clock panel with "Frankfurt"; the arrow keys step through the cities.
# A city label is read by comparing its screen region with chronivex-snap frames of the
# same keys (same fonts and pictures); the stage lies at (112,84).
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
# A fresh account: no stored option, so the still earth.
export XDG_CONFIG_HOME=$E2E_TMP/config

LABEL_STAGE=209x25+368+504
LABEL_SCREEN=209x25+480+588
EARTH_STAGE=178x180+311+253
EARTH_SCREEN=178x180+423+337

for city in Frankfurt:2:C "Abu Dhabi:2:C,3:Right" Tokio:2:C,3:Left; do
    DISPLAY= "$CHRONIVEX_SNAP" --screen 800x600 --keys "${city#*:}" --at 8 --out "$E2E_TMP/${city%%:*}" \
        2>"$E2E_TMP/stderr" || e2e_fail "chronivex-snap: $(cat "$E2E_TMP/stderr")"
done
snap_frame() { echo "$E2E_TMP/$1/frame-8000.png"; }
region_unlike "Frankfurt and Abu Dhabi" "$(snap_frame Frankfurt)" $LABEL_STAGE "$(snap_frame "Abu Dhabi")" $LABEL_STAGE
region_unlike "Frankfurt and Tokio" "$(snap_frame Frankfurt)" $LABEL_STAGE "$(snap_frame Tokio)" $LABEL_STAGE
region_unlike "Abu Dhabi and Tokio" "$(snap_frame "Abu Dhabi")" $LABEL_STAGE "$(snap_frame Tokio)" $LABEL_STAGE

e2e_start_xvfb 1024x768
# Keys go to the window under the pointer; the bare stage background counts no moves.
xdotool mousemove 222 134

start_show() {
    e2e_start "$CHRONIVEX" /S
    e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
    sleep 1
}

# press KEY: types KEY and takes a screenshot once the show has drawn it.
shot=0
press() {
    xdotool key "$1"
    sleep 0.7
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "key $1 ended the show"
    shot=$((shot + 1))
    e2e_screenshot "$E2E_TMP/shot-$shot.png"
}

# label_is CITY: the city label on the screen reads CITY.
label_is() {
    region_alike "label \"$1\" after $shot keys" "$E2E_TMP/shot-$shot.png" $LABEL_SCREEN "$(snap_frame "$1")" $LABEL_STAGE
}

start_show
xdotool key Escape
e2e_wait_exit "$E2E_PID" 2
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "Escape: the show exited with $E2E_STATUS"

start_show
press c
region_alike "the earth in its box" "$E2E_TMP/shot-$shot.png" $EARTH_SCREEN "$(snap_frame Frankfurt)" $EARTH_STAGE
[ "$(region_mean "$E2E_TMP/shot-$shot.png" $EARTH_SCREEN)" -ge 30 ] || e2e_fail "the earth's box is black"
label_is Frankfurt
press Right
label_is "Abu Dhabi"
press Left
label_is Frankfurt
press Left
label_is Tokio
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 10
echo "PASS"
