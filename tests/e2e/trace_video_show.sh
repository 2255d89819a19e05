#!/usr/bin/env bash
# The real program and chronivex-snap play the same show: with the earth video on, C at
# 2 s and nothing else for 140 s, both enter the same handlers in the same order at the
# same times from the key on (the traces of CHRONIVEX_TRACE and --trace), and after the
# finale no video pixel shows over the opening cycle.
#
# The key is replayed on the virtual clock at the time it came on the show's origin (see
# lib/trace_compare.sh).
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
source "$(dirname "$0")/lib/trace_compare.sh"

SCREENSHOT_MS=140000
EARTH_SCREEN=178x180+423+337

export XDG_CONFIG_HOME=$E2E_TMP/config
mkdir -p "$XDG_CONFIG_HOME/Tavorin"
printf '[ScreenSaver]\nVideo=1\n' >"$XDG_CONFIG_HOME/Tavorin/Tavorin.ini"
REAL=$E2E_TMP/real.trace
SNAP=$E2E_TMP/snap.trace

e2e_start_xvfb 1024x768
# Keys go to the window under the pointer; the bare stage background counts no moves.
xdotool mousemove 222 134

# A trace that cannot be written: one line says so, and the show goes on without it.
CHRONIVEX_TRACE=$E2E_TMP/no-such-folder/trace e2e_start "$CHRONIVEX" /S
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
grep -q "^chronivex: cannot write the trace $E2E_TMP/no-such-folder/trace: .*; the program goes on without it$" \
    "$E2E_TMP/stderr-$E2E_PID" || e2e_fail "an unwritable trace: $(cat "$E2E_TMP/stderr-$E2E_PID")"
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 10

CHRONIVEX_TRACE=$REAL e2e_start "$CHRONIVEX" /S
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null

# C at 2 s, a little after MEGATimer's 20th tick: far from every due time, so the key
# falls between the same two ticks on both clocks.
trace_wait_entry '^[0-9]+ MEGATimer 20( [0-9]+)?$' 20
sleep 0.015
xdotool key c
trace_wait_entry '^[0-9]+ Form_KeyPress 99( [0-9]+)?$' 10

origin=$(trace_origin)
key_ms=$(awk "$TRACE_DUE"' $2 == "Form_KeyDown" { print due(); exit }' "$REAL")
# The key on the virtual clock: at its time on that origin, kept 3 ms away from the due
# times (every 50 ms) so that it falls between the same two ticks on both clocks.
key_virtual_ms=$((key_ms - origin))
offset=$((key_virtual_ms % 50))
[ $offset -ge 3 ] || key_virtual_ms=$((key_virtual_ms + 3 - offset))
[ $offset -le 47 ] || key_virtual_ms=$((key_virtual_ms - offset + 47))
# After the key every due time lies a multiple of 50 ms after it: the comparison ends
# between two of them, in the opening cycle after the finale.
CUT_MS=$((key_virtual_ms + 136525))
echo "origin $origin ms, key at $((key_ms - origin)) ms of the show, replayed at $key_virtual_ms ms"

trace_wait_show_time "$origin" $SCREENSHOT_MS 170
e2e_screenshot "$E2E_TMP/real-140s.png"
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 10

DISPLAY= "$CHRONIVEX_SNAP" --screen 1024x768 --video 1 --keys "$(awk -v ms="$key_virtual_ms" 'BEGIN { printf "%.3f", ms / 1000 }'):C" \
    --trace "$SNAP" --at 8,140 --out "$E2E_TMP/snap" 2>"$E2E_TMP/stderr-snap" \
    || e2e_fail "chronivex-snap: $(cat "$E2E_TMP/stderr-snap")"

# Every entry after the key is timed from it: the real times move by the key's nudge on the
# virtual clock before they are held against it, or a key nudged later would make every
# real entry after it look early.
traces_agree "$((origin - (key_virtual_ms - (key_ms - origin))))" $CUT_MS
grep -q '^AVITimer 15$' "$E2E_TMP/snap.entries" && grep -q '^EndeTimer 1$' "$E2E_TMP/snap.entries" \
    || e2e_fail "the traces hold no minute of earth video: $(head -40 "$E2E_TMP/snap.entries")"

# At 140 s the opening cycle runs: the earth's box shows what chronivex-snap shows there,
# and that is not the earth video.
region_alike "the earth's box at 140 s" "$E2E_TMP/real-140s.png" $EARTH_SCREEN "$E2E_TMP/snap/frame-140000.png" $EARTH_SCREEN
region_unlike "the earth video against the opening cycle" "$E2E_TMP/snap/frame-8000.png" $EARTH_SCREEN \
    "$E2E_TMP/snap/frame-140000.png" $EARTH_SCREEN
echo "PASS"
