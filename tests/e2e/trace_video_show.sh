#!/usr/bin/env bash
# The real program and chronivex-snap play the same show: with the earth video on, C at
# 2 s and nothing else for 140 s, both enter the same handlers in the same order at the
# same times from the key on (the traces of CHRONIVEX_TRACE and --trace), and after the
# finale no video pixel shows over the opening cycle.
#
# Before the key the two may differ: the real program's window takes its set-up time
# (100 to 650 ms here) after MEGATimer starts, which the virtual clock does not have, and
# a first tick late by a whole interval restarts MEGATimer's count from the moment it
# came, as Qt's timers do. The key stops every timer of the opening cycle, so from the
# key on both traces depend only on its time.
#
# Times: the real trace counts from the program's start; the show's origin is taken from
# MEGATimer's ticks before the key (due every 100 ms; the earliest of them shows the
# count best, as a tick is never early). The key is replayed at the time it came on that
# origin. An entry may come later than on the virtual clock by the time the event loop
# needs to reach it (here up to about 45 ms while other programs load the machine):
# TOLERANCE_MS, just under the shortest interval compared (MEGATimer's 100 ms), since a
# tick late by a whole interval restarts its timer's count and the order would show it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/show_regions.sh"

TOLERANCE_MS=99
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

# wait_entry PATTERN SECONDS: waits until a line of the real trace matches PATTERN.
wait_entry() {
    local i
    for i in $(seq $(($2 * 200))); do
        grep -qE "$1" "$REAL" 2>/dev/null && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the show ended while waiting for \"$1\""
        sleep 0.005
    done
    e2e_fail "no trace entry \"$1\" within $2 s"
}

# C at 2 s, a little after MEGATimer's 20th tick: far from every due time, so the key
# falls between the same two ticks on both clocks.
wait_entry '^[0-9]+ MEGATimer 20$' 20
sleep 0.015
xdotool key c
wait_entry '^[0-9]+ Form_KeyPress 99$' 10

origin=$(awk '$2 == "MEGATimer" { d = $1 - 100 * $3; if (min == "" || d < min) min = d } $2 == "Form_KeyDown" { exit } END { print min }' "$REAL")
key_ms=$(awk '$2 == "Form_KeyDown" { print $1; exit }' "$REAL")
[ -n "$origin" ] && [ -n "$key_ms" ] || e2e_fail "the real trace has no MEGATimer tick or no key: $(head -c 2000 "$REAL")"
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

# wait_show_time MS SECONDS: waits until the real trace reaches MS of the show.
wait_show_time() {
    local i last
    for i in $(seq $(($2 * 20))); do
        last=$(tail -n 1 "$REAL" | cut -d' ' -f1)
        [ $((last - origin)) -ge "$1" ] && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the show ended at $((last - origin)) ms"
        sleep 0.05
    done
    e2e_fail "the show did not reach $1 ms within $2 s"
}
wait_show_time $SCREENSHOT_MS 170
e2e_screenshot "$E2E_TMP/real-140s.png"
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 10

DISPLAY= "$CHRONIVEX_SNAP" --screen 1024x768 --video 1 --keys "$(awk -v ms="$key_virtual_ms" 'BEGIN { printf "%.3f", ms / 1000 }'):C" \
    --trace "$SNAP" --at 8,140 --out "$E2E_TMP/snap" 2>"$E2E_TMP/stderr-snap" \
    || e2e_fail "chronivex-snap: $(cat "$E2E_TMP/stderr-snap")"

# Both traces as "<ms of the show> <name> <number>", from the key up to the cut.
awk -v origin="$origin" -v cut=$CUT_MS '$2 == "Form_KeyDown" { on = 1 } on && $1 - origin <= cut { print $1 - origin, $2, $3 }' \
    "$REAL" >"$E2E_TMP/real.show"
awk -v cut=$CUT_MS '$2 == "Form_KeyDown" { on = 1 } on && $1 <= cut' "$SNAP" >"$E2E_TMP/snap.show"
echo "before the key: $(awk '$2 == "Form_KeyDown" { exit } END { print NR }' "$REAL") entries in the real trace, $(awk '$2 == "Form_KeyDown" { exit } END { print NR }' "$SNAP") in chronivex-snap's"
cut -d' ' -f2- "$E2E_TMP/real.show" >"$E2E_TMP/real.entries"
cut -d' ' -f2- "$E2E_TMP/snap.show" >"$E2E_TMP/snap.entries"
diff -u "$E2E_TMP/snap.entries" "$E2E_TMP/real.entries" >"$E2E_TMP/entries.diff" \
    || e2e_fail "the real program's handler entries differ from chronivex-snap's: $(head -40 "$E2E_TMP/entries.diff")"
grep -q '^AVITimer 15$' "$E2E_TMP/snap.entries" && grep -q '^EndeTimer 1$' "$E2E_TMP/snap.entries" \
    || e2e_fail "the traces hold no minute of earth video: $(head -40 "$E2E_TMP/snap.entries")"
# A key's character handler waits for its key-down handler, whose teil2 opens the earth
# video (or waits for its open ahead, on a machine too busy to have finished it): its lag
# is that handler's time, which the virtual clock does not have. Every other entry keeps
# the tolerance.
paste -d' ' "$E2E_TMP/snap.show" "$E2E_TMP/real.show" | awk -v tol=$TOLERANCE_MS '
    $2 == "Form_KeyPress" { printf "the character handler of the key came %d ms after its time on the virtual clock\n", $4 - $1; next }
    { late = $4 - $1; if (late > worst) worst = late; if (late < -1 || late > tol) { bad = bad sprintf("%s %s at %d ms, really at %d ms\n", $2, $3, $1, $4) } }
    END { printf "%d entries, the latest %d ms after its time on the virtual clock\n", NR, worst; if (bad != "") { printf "%s", bad > "/dev/stderr"; exit 1 } }' \
    || e2e_fail "entries outside the tolerance of $TOLERANCE_MS ms"

# At 140 s the opening cycle runs: the earth's box shows what chronivex-snap shows there,
# and that is not the earth video.
region_alike "the earth's box at 140 s" "$E2E_TMP/real-140s.png" $EARTH_SCREEN "$E2E_TMP/snap/frame-140000.png" $EARTH_SCREEN
region_unlike "the earth video against the opening cycle" "$E2E_TMP/snap/frame-8000.png" $EARTH_SCREEN \
    "$E2E_TMP/snap/frame-140000.png" $EARTH_SCREEN
echo "PASS"
