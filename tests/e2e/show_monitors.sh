#!/usr/bin/env bash
# /S on an X display of two monitors, the primary on the right (1280x1024 left, primary
# 1024x768 right): the show's window covers the primary with the 800x600 stage centred and
# the pointer parked on its stage; the left monitor shows a copy with the stage centred,
# black around it. A click on the copy's margin ends the show with status 0, and so does
# a key typed there.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"

e2e_start_xvfb 2304x1024
# The left monitor takes Xvfb's one output, so the output makes no third monitor of the
# whole screen.
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor '*right' 1024/270x768/203+1280+0 none >/dev/null
export XDG_CONFIG_HOME=$E2E_TMP/config

# wait_windows: waits for the show's window on the primary and the copy on the other
# monitor; their ids in SHOW and COPY.
wait_windows() {
    local win end=$((${EPOCHREALTIME/./} + 15000000))
    SHOW= COPY=
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        for win in $(e2e_windows "Screen Saver Main Form"); do
            case "$(e2e_geometry "$win")" in
            "1280 0 1024 768") SHOW=$win ;;
            "0 0 1280 1024") COPY=$win ;;
            esac
        done
        [ -n "$SHOW" ] && [ -n "$COPY" ] && return 0
        sleep 0.1
    done
    e2e_fail "not a window on each monitor: $(for win in $(e2e_windows "Screen Saver Main Form"); do
        e2e_geometry "$win"; done | tr '\n' ',')"
}

e2e_start "$CHRONIVEX" /S
wait_windows
sleep 3
e2e_screenshot "$E2E_TMP/shot.png"
expect_centred "$(region_cut "$E2E_TMP/shot.png" 1024x768+1280+0)" 1024 768
expect_centred "$(region_cut "$E2E_TMP/shot.png" 1280x1024+0+0)" 1280 1024
# Parked 110, 50 into the primary's stage.
[ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$((1280 + 112 + 110)) $((84 + 50)) " ] \
    || e2e_fail "the pointer is not on the primary's stage: $(xdotool getmouselocation)"

xdotool mousemove 5 5 click 1
e2e_ended_at_once "a click on the copy's margin"

# The ended show's windows go before the next show starts, or they would pass for its own.
for i in $(seq 51); do
    [ -z "$(e2e_windows "Screen Saver Main Form")" ] && break
    [ "$i" -le 50 ] || e2e_fail "the ended show's windows stay"
    sleep 0.1
done
e2e_start "$CHRONIVEX" /S
wait_windows
sleep 1
# The press alone: the show ends on it, and a release sent after could find no window.
xdotool keydown --window "$COPY" x
e2e_ended_at_once "a key on the copy"
echo "PASS"
