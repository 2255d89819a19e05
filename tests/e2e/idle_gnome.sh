#!/usr/bin/env bash
# chronivex --idle 3 on GNOME's compositor (mutter headless, which has no Wayland idle
# protocol: the program reads mutter's idle monitor on the session bus). The show starts
# 3 s after the last input, a key ends it, and it starts again 3 s after that key; input
# that does not end the show and one more idle period start no second show; SIGTERM ends
# the watcher and its show. While gnome-session inhibits idle no show starts, and one
# does soon after the inhibit goes. GNOME's lock (a stand-in for GNOME Shell's
# org.gnome.ScreenSaver) ends a show within 2 s and keeps the next away until it unlocks.
# mutter's end ends a waiting watcher with one line.
source "$(dirname "$0")/lib/gnome_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
# Each show empties it at its start and records its handlers there, keys included.
export CHRONIVEX_TRACE=$E2E_TMP/trace

X=0x78
C=0x63

# now: the time in microseconds.
now() { echo "${EPOCHREALTIME/./}"; }

# seconds_since MICROSECONDS: the seconds since then, to a tenth.
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }

# start_watcher SECONDS: chronivex --idle SECONDS; its pid in WATCHER.
start_watcher() {
    e2e_start "$CHRONIVEX" --idle "$1"
    WATCHER=$E2E_PID
}

# shows: the pids of the watcher's shows, its child processes; fails when there are two.
shows() {
    local pids
    pids=$(pgrep -P "$WATCHER" || true)
    [ "$(wc -w <<<"$pids")" -le 1 ] || e2e_fail "two shows at once: $pids"
    echo $pids
}

# show_within SECONDS WHAT: waits that long for a show of the watcher's to start; its pid
# in SHOW.
show_within() {
    local end=$(($(now) + $1 * 1000000))
    while [ "$(now)" -lt "$end" ]; do
        kill -0 "$WATCHER" 2>/dev/null || e2e_fail "$2: the watcher ended"
        SHOW=$(shows)
        [ -z "$SHOW" ] || return 0
        sleep 0.1
    done
    e2e_fail "$2: no show within $1 s"
}

# no_show_for SECONDS WHAT: no show of the watcher's starts for that long.
no_show_for() {
    local end=$(($(now) + $1 * 1000000))
    while [ "$(now)" -lt "$end" ]; do
        [ -z "$(shows)" ] || e2e_fail "$2: a show started"
        sleep 0.1
    done
}

# after_idle_of SECONDS SINCE WHAT: the show came that long after SINCE (a time from now),
# give or take: not before the idle period was over, and within 2 s of it.
after_idle_of() {
    local idle
    idle=$(seconds_since "$2")
    echo "$3: the show started $idle s after the last input"
    awk -v t="$idle" -v d="$1" 'BEGIN { exit !(t >= d - 0.5 && t <= d + 2) }' \
        || e2e_fail "$3: the show started $idle s after the last input, not after $1 s"
}

# ended_within SECONDS PID WHAT: the process PID (a show, the watcher's child) is gone
# within that long.
ended_within() {
    local i
    for i in $(seq $(($1 * 10))); do
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "$3: the show $2 still runs after $1 s"
}

# running_show: waits (at most 10 s) until the show has run its timers a second, so that
# its window is there and has the keyboard.
running_show() {
    local i
    for i in $(seq 100); do
        [ "$(grep -c Timer "$CHRONIVEX_TRACE" 2>/dev/null)" -ge 10 ] && { sleep 0.5; return 0; }
        sleep 0.1
    done
    e2e_fail "the show $SHOW ran no timer within 10 s"
}

gn_start_mutter
# The remote desktop's first key (a Shift) is the last input before the watcher starts.
gn_input
input=$(now)
start_watcher 3

show_within 6 "the first idle period"
after_idle_of 3 "$input" "the first idle period"
first=$SHOW
running_show
gn_input key $X
input=$(now)
ended_within 5 "$first" "x"
grep -q "Form_KeyDown 88" "$CHRONIVEX_TRACE" || e2e_fail "the show $first had no x: $(tail -n 3 "$CHRONIVEX_TRACE")"
rm "$CHRONIVEX_TRACE"

show_within 6 "the idle period after x"
after_idle_of 3 "$input" "the idle period after x"
second=$SHOW
[ "$second" != "$first" ] || e2e_fail "the first show came back"
running_show
# C does not end the show; one more idle period while it runs starts no other.
gn_input key $C
sleep 4.5
[ "$(shows)" = "$second" ] || e2e_fail "after C and an idle period the shows are \"$(shows)\", not $second"
grep -q "Form_KeyDown 67" "$CHRONIVEX_TRACE" || e2e_fail "the show $second had no C"

kill -TERM "$WATCHER"
e2e_wait_exit "$WATCHER" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM: the watcher exited with $E2E_STATUS"
ended_within 2 "$second" "SIGTERM to the watcher"

# gnome-session inhibits idle, as for a video player: three idle periods, no show. Once
# the inhibit is gone the next look, within 2 s, starts it.
gn_start_session 8
gn_input key $X
start_watcher 3
no_show_for 7 "idle inhibited"
kill -TERM "$GN_SESSION"
released=$(now)
show_within 4 "the inhibit gone"
echo "the show started $(seconds_since "$released") s after the inhibit went"
kill -TERM "$WATCHER"
e2e_wait_exit "$WATCHER" 5

# GNOME's lock ends the show; while it is locked no show starts; after the unlock, input
# and an idle period start one.
/usr/bin/python3 "$(dirname "$0")/tools/gnome_lock_standin.py" >"$E2E_TMP/gnome-lock" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 100); do
    grep -q '^ready' "$E2E_TMP/gnome-lock" && break
    sleep 0.1
done
grep -q '^ready' "$E2E_TMP/gnome-lock" || e2e_fail "the lock stand-in: $(cat "$E2E_TMP/gnome-lock")"
gn_lock() {
    gdbus call --session --dest org.gnome.ScreenSaver --object-path /org/gnome/ScreenSaver \
        --method "org.gnome.ScreenSaver.$1" "${@:2}" >/dev/null || e2e_fail "org.gnome.ScreenSaver.$1 failed"
}
gn_input key $X
start_watcher 3
show_within 6 "the idle period before the lock"
gn_lock Lock
ended_within 2 "$SHOW" "GNOME's lock"
gn_input key $X
no_show_for 5 "GNOME's lock"
gn_lock SetActive false
gn_input key $X
show_within 6 "the idle period after the unlock"
kill -TERM "$WATCHER"
e2e_wait_exit "$WATCHER" 5

# mutter ends while the watcher waits: the watcher ends with it, saying why.
start_watcher 60
sleep 1
gn_stop_mutter
e2e_wait_exit "$WATCHER" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "mutter's end: the watcher exited with $E2E_STATUS"
grep -q "mutter's idle monitor left the session bus" "$E2E_TMP/stderr-$WATCHER" \
    || e2e_fail "mutter's end: the watcher said \"$(cat "$E2E_TMP/stderr-$WATCHER")\""
echo "PASS"
