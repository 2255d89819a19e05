# Helpers of the tests of the idle starter (chronivex --idle SECONDS), sourced after lib.sh
# or wayland_lib.sh:
#
#   idle_start 3                                  # the starter; its pid in IDLE_PID
#   show=$(idle_wait_show 5 "the first idle period")
#   wl_keys x; idle_wait_ended "$show" 5 "a key"
#   idle_expect_no_show 6 "an idle inhibitor"
#
# The starter runs each show as its child ("chronivex /S"). Every wait also fails when the
# starter has ended or runs two shows at once.

# idle_start SECONDS: starts the starter with that delay; its pid in IDLE_PID.
idle_start() {
    e2e_start "$CHRONIVEX" --idle "$1"
    IDLE_PID=$E2E_PID
}

# idle_shows: the pids of the starter's shows, one a line: its child processes, but for
# one that has ended and waits to be reaped.
idle_shows() {
    { ps --ppid "$IDLE_PID" -o pid=,stat= || true; } | awk '$2 !~ /^Z/ { print $1 }'
}

# idle_shows_checked WHAT: as idle_shows, after checking that the starter runs and has at
# most one show.
idle_shows_checked() {
    kill -0 "$IDLE_PID" 2>/dev/null || e2e_fail "$1: the idle starter ended"
    local shows
    shows=$(idle_shows)
    [ "$(wc -w <<<"$shows")" -le 1 ] || e2e_fail "$1: two shows at once: $(echo $shows)"
    echo "$shows"
}

# idle_wait_show SECONDS WHAT: waits for the starter's show and prints its pid.
idle_wait_show() {
    local end=$((${EPOCHREALTIME/./} + $1 * 1000000)) show
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        show=$(idle_shows_checked "$2")
        [ -z "$show" ] || { echo "$show"; return 0; }
        sleep 0.1
    done
    e2e_fail "$2: no show within $1 s"
}

# idle_wait_ended PID SECONDS WHAT: the show ends within SECONDS.
idle_wait_ended() {
    local end=$((${EPOCHREALTIME/./} + $2 * 1000000))
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        idle_shows_checked "$3" >/dev/null
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "$3: the show $1 still runs after $2 s"
}

# idle_expect_no_show SECONDS WHAT: for that long the starter runs no show.
idle_expect_no_show() {
    local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        [ -z "$(idle_shows_checked "$2")" ] || e2e_fail "$2: a show started"
        sleep 0.1
    done
}

# idle_stands_aside PID SAVER: the starter PID says within 5 s, once, that SAVER has the
# session ("xscreensaver", "another chronivex --idle").
idle_stands_aside() {
    local line="chronivex: $2 runs in this session; the idle starter starts no show while it does" i
    for i in $(seq 50); do
        grep -qFx "$line" "$E2E_TMP/stderr-$1" && break
        sleep 0.1
    done
    [ "$(grep -cFx "$line" "$E2E_TMP/stderr-$1")" -eq 1 ] \
        || e2e_fail "the starter beside $2 wrote \"$(cat "$E2E_TMP/stderr-$1")\", not once \"$line\""
}

# idle_now: the moment, in seconds since the machine started, the clock of the processes'
# start times.
idle_now() {
    cut -d' ' -f1 /proc/uptime
}

# idle_started_after MOMENT PID: the seconds from MOMENT (of idle_now) to the start of
# the process PID, one decimal. A process's start counts, not its first picture, which
# comes late on a busy machine.
idle_started_after() {
    awk -v hz="$(getconf CLK_TCK)" -v moment="$1" '{ printf "%.1f", $22 / hz - moment }' "/proc/$2/stat"
}

# idle_expect_between LOW HIGH SECONDS WHAT: fails unless LOW <= SECONDS <= HIGH.
idle_expect_between() {
    awk -v t="$3" -v low="$1" -v high="$2" 'BEGIN { exit !(t >= low && t <= high) }' \
        || e2e_fail "$4 after $3 s, not within $1 to $2 s"
}

# idle_session_checks: what the starter does in every session, with these functions of
# the test's own:
#   session_key x|c           types x (which ends a show) or c (which does not)
#   session_show_seen PID     fails unless the show PID is on the screen
#   session_inhibitor         starts a video player's idle inhibitor, in the background,
#                             and returns once it holds; its pid in INHIBITOR
# The show starts 3 to 5 s after the starter, and its picture follows; c leaves it running
# through a further idle period, with no second show; x ends it, and the next starts 3 to
# 5 s after that key; SIGTERM ends the starter, status 0, and its show. A new starter
# under an idle inhibitor starts no show for two idle periods, and one within 6 s of the
# inhibitor's end; SIGTERM ends it. Every show writes its trace (CHRONIVEX_TRACE) to
# $E2E_TMP/trace, which is removed after each.
idle_session_checks() {
    export CHRONIVEX_TRACE=$E2E_TMP/trace
    local started show next key at
    idle_start 3
    started=$(idle_now)
    show=$(idle_wait_show 6 "the first idle period")
    at=$(idle_started_after "$started" "$show")
    echo "the first show started $at s after the starter"
    idle_expect_between 2.5 5 "$at" "the first show started"
    session_show_seen "$show"

    session_key c
    local end=$((${EPOCHREALTIME/./} + 5000000))
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        [ "$(idle_shows_checked "an idle period under the show")" = "$show" ] \
            || e2e_fail "c, then an idle period under the show, ended it or started another"
        sleep 0.1
    done

    session_key x
    key=$(idle_now)
    idle_wait_ended "$show" 5 "the key x"
    rm -f "$CHRONIVEX_TRACE"
    next=$(idle_wait_show 8 "the idle period after the key")
    at=$(idle_started_after "$key" "$next")
    echo "the next show started $at s after the key that ended the first"
    idle_expect_between 2.5 5 "$at" "the next show started"
    session_show_seen "$next"

    kill -TERM "$IDLE_PID"
    e2e_wait_exit "$IDLE_PID" 3
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM: the starter exited with $E2E_STATUS"
    local i
    for i in $(seq 30); do
        kill -0 "$next" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$next" 2>/dev/null || e2e_fail "SIGTERM: the show still runs 3 s after its starter ended"
    [ ! -s "$E2E_TMP/stderr-$IDLE_PID" ] || e2e_fail "the starter wrote: $(cat "$E2E_TMP/stderr-$IDLE_PID")"
    rm -f "$CHRONIVEX_TRACE"

    session_inhibitor
    idle_start 3
    idle_expect_no_show 7 "under an idle inhibitor"
    kill -TERM "$INHIBITOR"
    idle_wait_show 6 "the idle inhibitor's end" >/dev/null
    kill -TERM "$IDLE_PID"
    e2e_wait_exit "$IDLE_PID" 3
}
