#!/usr/bin/env bash
# The tour (`--tour`, as in a daemon's window) in the real program and in
# chronivex-snap, over two whole rounds: from each round's C to the end of its finale
# both enter the same handlers in the same order at the same times (the traces of
# CHRONIVEX_TRACE and --trace); the second round's C comes one round after the first, as
# in chronivex-snap, where each C comes half a step after the opening cycle's last step;
# and no timer of the opening cycle ticks from a C to the end of its finale.
#
# The opening cycles themselves are left out of the comparison: their 50 and 100 ms
# timers in real time on a loaded machine (a load of 6 on two cores here) now and then
# come late by a whole interval and restart their counts, which shifts their order.
#
# The show's origin: the tour times C on MEGATimer's count, and the handlers from C on
# count from C's moment, not from when its handler ran. Both are read by when they were
# due, which the trace says of a late entry: the origin is the earlier of the first C's
# moment less its time in chronivex-snap and the one MEGATimer's count gives as it last
# ran before C (a tick late by a whole interval restarts it).
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/trace_compare.sh"

# Seven minutes on a loaded machine hold the event loop up now and then for longer than
# two do (170 ms seen while only the tour's 950 ms looks were due).
TRACE_TOLERANCE_MS=199

# C half a step after the cycle's 312th step of 100 ms; the finale ends 188 s after C,
# restarting the cycle, so each round lasts as long as the first.
FIRST_C_MS=31250
C_TO_FINALE_END_MS=188000
ROUND_MS=$((FIRST_C_MS + C_TO_FINALE_END_MS))
# A round's keys: C and 20 times Right.
KEYS_PER_ROUND=21
# Just past a finale's last step, before the next cycle's first tick.
AFTER_FINALE_MS=25

REAL=$E2E_TMP/real.trace
SNAP=$E2E_TMP/snap.trace

e2e_start_xvfb 1024x768
# The bare stage background counts no moves.
xdotool mousemove 222 134
CHRONIVEX_TRACE=$REAL e2e_start "$CHRONIVEX" --tour
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
trace_wait_entry '^[0-9]+ Form_KeyDown ' 60
c_origin=$(($(awk "$TRACE_DUE"' $2 == "Form_KeyDown" { print due(); exit }' "$REAL") - FIRST_C_MS))
tick_origin=$(trace_origin)
origin=$((c_origin < tick_origin ? c_origin : tick_origin))
echo "origin $origin ms: the first C puts it at $c_origin ms, MEGATimer's count at $tick_origin ms"
trace_wait_show_time "$origin" $((2 * ROUND_MS + 1000)) $((2 * ROUND_MS / 1000 + 60))
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 10

DISPLAY= "$CHRONIVEX_SNAP" --screen 1024x768 --tour --trace "$SNAP" --at $((2 * ROUND_MS / 1000 + 2)) --out "$E2E_TMP/snap" \
    2>"$E2E_TMP/stderr-snap" || e2e_fail "chronivex-snap: $(cat "$E2E_TMP/stderr-snap")"
snap_c=$(awk '$2 == "Form_KeyDown" && $3 == 67 { printf "%s ", $1 }' "$SNAP")
[ "$snap_c" = "$FIRST_C_MS $((FIRST_C_MS + ROUND_MS)) " ] \
    || e2e_fail "chronivex-snap's rounds press C at ${snap_c}ms, not one round apart from $FIRST_C_MS ms"

for round in 1 2; do
    echo "round $round:"
    traces_agree "$origin" $((round * ROUND_MS + AFTER_FINALE_MS)) $(((round - 1) * KEYS_PER_ROUND + 1))
    # The finale's five steps: the fourth sets 30 s, which restarts the count.
    [ "$(grep -c '^EndeTimer ' "$E2E_TMP/snap.entries")" = 5 ] || e2e_fail "round $round has no whole finale"
done
# Every round presses C at the same moment of its opening cycle, and no tick of that
# cycle runs on into the world clock or the finale.
awk -v origin="$origin" -v c=$FIRST_C_MS -v round=$ROUND_MS -v span=$C_TO_FINALE_END_MS "$TRACE_DUE"'
    $2 ~ /^(MEGATimer|LOGOTimer|SwinTimer|SKYTimer|Tiptimer)$/ && due() - origin > c && (due() - origin - c) % round > 0 && (due() - origin - c) % round < span' \
    "$REAL" >"$E2E_TMP/cycle-in-clock"
[ ! -s "$E2E_TMP/cycle-in-clock" ] \
    || e2e_fail "the opening cycle's timers tick after a C: $(head -5 "$E2E_TMP/cycle-in-clock")"
echo "PASS"
