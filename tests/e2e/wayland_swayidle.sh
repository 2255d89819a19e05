#!/usr/bin/env bash
# The README's swayidle lines for sway's config, run as written with every delay a
# hundredth as long (five idle minutes become three seconds):
# - the show's line: swayidle starts the show once the session has been idle that long;
#   keys that do not end the show (C, Right) and a further idle period under it leave the
#   next show to the next idle period after the key that ends it; a click on the margin
#   ends that one.
# - the line with the lock: the show starts after 3 s and the lock covers it at 6 s while
#   it plays; once unlocked, a key ends the show and no second lock comes in the idle
#   period after it.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
README=$(dirname "$0")/../../README.md

# readme_swayidle GREP_ARGS...: the README's first swayidle line for sway's config that
# grep picks from them, with each timeout's seconds a hundredth, as words in COMMAND.
readme_swayidle() {
    local line i
    line=$(grep -E "^exec swayidle " "$README" | grep -m 1 "$@" || true)
    [ -n "$line" ] || e2e_fail "the README has no swayidle line for sway's config ($*)"
    eval "COMMAND=(${line#exec })"
    for i in "${!COMMAND[@]}"; do
        [ "${COMMAND[$i]}" != timeout ] || COMMAND[i + 1]=$((COMMAND[i + 1] / 100))
    done
    echo "running: ${COMMAND[*]}"
}

# start_swayidle: runs COMMAND with this build's chronivex first on the PATH; its pid in
# SWAYIDLE, the moment it started in STARTED.
start_swayidle() {
    PATH=$E2E_BUILD_DIR:$PATH e2e_start "${COMMAND[@]}"
    SWAYIDLE=$E2E_PID
    STARTED=$EPOCHREALTIME
}

# since MOMENT: the seconds from MOMENT (an EPOCHREALTIME) to now, one decimal.
since() {
    awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'
}

# started_show WHAT: waits for swayidle's show and prints its pid.
started_show() {
    wl_wait_windows "Screen Saver Main Form" 1 10
    kill -0 "$SWAYIDLE" 2>/dev/null || e2e_fail "swayidle ended: $(cat "$E2E_TMP/stderr-$SWAYIDLE")"
    local pid
    read -r _ _ pid <<<"$(wl_windows "Screen Saver Main Form")"
    [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$CHRONIVEX")" ] || e2e_fail "$1: the window is not our show's"
    echo "$pid"
}

# ended_by WHAT PID COMMAND...: the input COMMAND gives ends the show. It was swayidle's,
# so its status is not ours to see: the window goes and the process with it. The moment
# the input was given in INPUT.
ended_by() {
    "${@:3}"
    INPUT=$EPOCHREALTIME
    wl_wait_windows "Screen Saver Main Form" 0 5
    local i
    for i in $(seq 20); do
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "$1: the show $2 still runs after its window went"
}

# locks: the pids of the session's swaylock processes (swaylock -f leaves swayidle's).
locks() {
    local pid
    for pid in $(pgrep -x swaylock || true); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" && echo "$pid"
    done
    return 0
}

wl_start_sway

# The show's line.
readme_swayidle -v swaylock
start_swayidle
first=$(started_show "the first timeout")
wl_keys c Right
sleep 0.5
kill -0 "$first" 2>/dev/null || e2e_fail "C or Right ended the show"
# A whole idle period under the show before the key that ends it.
sleep 4
ended_by "a key" "$first" wl_keys x
second=$(started_show "the next timeout")
[ "$second" != "$first" ] || e2e_fail "the first show came back"
# Qt takes a while to show a window on a busy machine: the process's start counts.
idle=$(awk -v a="$(since "$INPUT")" -v b="$(process_age "$second")" 'BEGIN { printf "%.1f", a - b }')
echo "swayidle started the show again $idle s after the key"
awk -v t="$idle" 'BEGIN { exit !(t >= 2) }' || e2e_fail "the show came back after $idle s, before the session was idle"
kill -TERM "$SWAYIDLE"
ended_by "a click on the margin" "$second" "$WAYLAND_POINTER" to 50 50 click

# The line with the lock.
readme_swayidle swaylock
start_swayidle
show=$(started_show "the show's timeout")
for i in $(seq 150); do
    [ -z "$(locks)" ] || break
    sleep 0.1
done
[ -n "$(locks)" ] || e2e_fail "no lock within 15 s of swayidle's start"
locked=$(since "$STARTED")
echo "the lock came $locked s after swayidle's start"
awk -v t="$locked" 'BEGIN { exit !(t >= 5.5) }' || e2e_fail "the lock came after $locked s, before its timeout"
kill -0 "$show" 2>/dev/null || e2e_fail "the show ended before the lock came"
# swaylock's plain white covers the show on the whole output.
sleep 1
wl_screenshot "$E2E_TMP/locked.png"
[ "$(region_min "$E2E_TMP/locked.png" 1024x768+0+0)" -eq 255 ] || e2e_fail "the lock does not cover the show"

# swaylock unlocks on SIGUSR1 as on the right password. By now the one that locks is
# the only one: swaylock -f's first process ends once the session is locked.
kill -USR1 $(locks)
for i in $(seq 50); do
    [ -n "$(locks)" ] || break
    sleep 0.1
done
[ -z "$(locks)" ] || e2e_fail "swaylock still locks after SIGUSR1"
ended_by "a key after unlocking" "$show" wl_keys x
# The next show comes 3 s after the key, the next lock only at 6 s.
while awk -v t="$(since "$INPUT")" 'BEGIN { exit !(t < 4) }'; do
    [ -z "$(locks)" ] || e2e_fail "a second lock came $(since "$INPUT") s after the key that ended the show"
    sleep 0.1
done
echo "PASS"
