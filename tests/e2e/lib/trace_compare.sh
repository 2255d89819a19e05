# Helpers of the tests that hold the real program's trace (CHRONIVEX_TRACE) against
# chronivex-snap's (--trace), sourced after lib.sh by trace_video_show.sh and
# trace_tour.sh. REAL and SNAP name the two trace files; the real program runs as E2E_PID.
#
# Before the first key the two may differ: the real program's window takes its set-up time
# (100 to 650 ms here) after MEGATimer starts, which the virtual clock does not have, and
# a first tick late by a whole interval restarts MEGATimer's count from the moment it
# came, as Qt's timers do. The key stops every timer of the opening cycle, so from the
# key on both traces depend only on its time.
#
# Times: the real trace counts from the program's start; the show's origin is taken from
# MEGATimer's last tick before the key (due every 100 ms from its count's start): on a busy
# machine an earlier tick may have come a whole interval late and restarted the count, and
# the show after the key follows the count as it last ran. An entry that ran late, as on a busy machine,
# says when it was due beside when it ran: the program's timeline is held against the
# virtual clock by the due times, and the machine's lateness is only reported. A due time
# may still differ from the virtual clock's by TRACE_TOLERANCE_MS, just under the shortest
# interval compared (MEGATimer's 100 ms): a tick late by a whole interval restarts its
# timer's count, and the order would show it.
TRACE_TOLERANCE_MS=99
# due(): in awk, when the real trace's entry was due: its fourth field if it ran late,
# else the time it ran.
TRACE_DUE='function due() { return NF >= 4 ? $4 : $1 }'

# trace_wait_entry PATTERN SECONDS: waits until a line of the real trace matches PATTERN.
trace_wait_entry() {
    local i
    for i in $(seq $(($2 * 200))); do
        grep -qE "$1" "$REAL" 2>/dev/null && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the show ended while waiting for \"$1\""
        sleep 0.005
    done
    e2e_fail "no trace entry \"$1\" within $2 s"
}

# trace_origin: prints the moment of the real trace that is the show's 0 ms.
trace_origin() {
    local origin
    origin=$(awk "$TRACE_DUE"' $2 == "MEGATimer" { origin = due() - 100 * $3 } $2 == "Form_KeyDown" { exit } END { print origin }' "$REAL")
    [ -n "$origin" ] || e2e_fail "the real trace has no MEGATimer tick before the key: $(head -c 2000 "$REAL")"
    echo "$origin"
}

# trace_wait_show_time ORIGIN MS SECONDS: waits until the real trace reaches MS of the show.
trace_wait_show_time() {
    local i last
    for i in $(seq $(($3 * 20))); do
        last=$(tail -n 1 "$REAL" | cut -d' ' -f1)
        [ $((last - $1)) -ge "$2" ] && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the show ended at $((last - $1)) ms"
        sleep 0.05
    done
    e2e_fail "the show did not reach $2 ms within $3 s"
}

# traces_agree ORIGIN CUT_MS [KEY]: fails unless from the first key (or the KEY-th) up to
# CUT_MS of the show both traces enter the same handlers in the same order, each real
# entry within the tolerance of its time on the virtual clock. Leaves the entries as
# "<name> <number>" lines in $E2E_TMP/snap.entries.
traces_agree() {
    # Both traces as "<ms of the show> <name> <number>", from the key up to the cut on
    # the virtual clock, and as many real entries: a real entry late at the cut is
    # compared all the same.
    awk -v cut="$2" -v key="${3:-1}" '$2 == "Form_KeyDown" && ++keys == key { on = 1 } on && $1 <= cut' "$SNAP" >"$E2E_TMP/snap.show"
    awk -v origin="$1" -v key="${3:-1}" -v count="$(wc -l <"$E2E_TMP/snap.show")" "$TRACE_DUE"'
        $2 == "Form_KeyDown" && ++keys == key { on = 1 } on && n++ < count { print due() - origin, $2, $3, $1 - due() }' "$REAL" >"$E2E_TMP/real.show"
    echo "before the key: $(awk '$2 == "Form_KeyDown" { exit } END { print NR }' "$REAL") entries in the real trace, $(awk '$2 == "Form_KeyDown" { exit } END { print NR }' "$SNAP") in chronivex-snap's"
    cut -d' ' -f2-3 "$E2E_TMP/real.show" >"$E2E_TMP/real.entries"
    cut -d' ' -f2- "$E2E_TMP/snap.show" >"$E2E_TMP/snap.entries"
    diff -u "$E2E_TMP/snap.entries" "$E2E_TMP/real.entries" >"$E2E_TMP/entries.diff" \
        || e2e_fail "the real program's handler entries differ from chronivex-snap's: $(head -40 "$E2E_TMP/entries.diff")"
    # A key's character handler waits for its key-down handler, whose teil2 opens the
    # earth video (or waits for its open ahead, on a machine too busy to have finished
    # it): its lag is that handler's time, which the virtual clock does not have. Every
    # other entry keeps the tolerance.
    # Columns: virtual ms, name, number, real due ms, name, number, how late it ran.
    paste -d' ' "$E2E_TMP/snap.show" "$E2E_TMP/real.show" | awk -v tol=$TRACE_TOLERANCE_MS '
        $7 > machine { machine = $7; slowest = $2 " " $3 }
        $2 == "Form_KeyPress" { printf "the character handler of the key came %d ms after its time on the virtual clock\n", $4 + $7 - $1; next }
        { off = $4 - $1; if (off > worst) worst = off; if (off < -1 || off > tol) { bad = bad sprintf("%s %s due at %d ms, on the real clock at %d ms (run %d ms later)\n", $2, $3, $1, $4, $7) } }
        END {
            printf "%d entries, the latest due %d ms after its time on the virtual clock; the machine ran one up to %d ms after it was due%s\n", NR, worst, machine, machine ? " (" slowest ")" : ""
            if (bad != "") { printf "%s", bad > "/dev/stderr"; exit 1 } }' \
        || e2e_fail "entries due outside the tolerance of $TRACE_TOLERANCE_MS ms"
}
