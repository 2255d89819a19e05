#!/usr/bin/env bash
# A screen taller than 16 bits of twips allow for the stage's top (1024 x 4970 pixels): the
# show starts with the stage centred, black around it, and survives C, which opens the
# world clock at its place on the stage. A daemon's window that grows to that height
# keeps its show running, the stage centred in it.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"

e2e_start_xvfb 1024x4970
export XDG_CONFIG_HOME=$E2E_TMP/config

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
win=$(e2e_wait_window "Screen Saver Main Form" 15)
e2e_expect_geometry "$win" 0 0 1024 4970 "the show's window"
sleep 2
e2e_screenshot "$E2E_TMP/start.miff"
expect_centred "$E2E_TMP/start.miff" 1024 4970

xdotool key --window "$win" c
sleep 2
kill -0 "$show" 2>/dev/null || e2e_fail "the show ended at C: $(cat "$E2E_TMP/stderr-$show")"
e2e_screenshot "$E2E_TMP/clock.miff"
expect_centred "$E2E_TMP/clock.miff" 1024 4970
# The clock panel (WT2PIC) at its place on the stage: 354 x 99 pixels at (232, 464).
panel=354x99+$((112 + 232))+$((2185 + 464))
for shot in start clock; do
    convert "$E2E_TMP/$shot.miff" -crop "$panel" +repage "$E2E_TMP/$shot-panel.png"
done
changed=$(compare -metric AE "$E2E_TMP/start-panel.png" "$E2E_TMP/clock-panel.png" null: 2>&1 || true)
echo "pixels changed where the clock panel appears: $changed of 35046"
[ "$changed" -gt 10000 ] || e2e_fail "the clock panel did not appear at its place: $changed pixels changed"
kill -TERM "$show"
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the show ended with status $E2E_STATUS"

e2e_start xmessage -name chronivex-host -geometry 640x480+0+0 "host"
host=$(e2e_wait_window chronivex-host 10)
XSCREENSAVER_WINDOW=$host e2e_start "$CHRONIVEX" /S
show=$E2E_PID
sleep 2
xdotool windowsize "$host" 1024 4970
sleep 2
kill -0 "$show" 2>/dev/null || e2e_fail "the show ended when its daemon's window grew: $(cat "$E2E_TMP/stderr-$show")"
import -window "$host" "$E2E_TMP/grown.miff"
expect_centred "$E2E_TMP/grown.miff" 1024 4970
echo "PASS"
