#!/usr/bin/env bash
# swayidle as the README's sway line runs it, with two idle seconds instead of five
# minutes, starts the show once the session has been idle that long; a key ends it; after
# two more idle seconds swayidle starts it again, and a click on the margin ends that one.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

line=$(grep -m 1 -E "^exec swayidle -w timeout [0-9]+ 'chronivex /S'$" "$(dirname "$0")/../../README.md" || true)
[ -n "$line" ] || e2e_fail "the README has no swayidle line for sway's config"
eval "command=(${line#exec })"
command[3]=2 # the timeout's seconds

wl_start_sway
# The chronivex of the line is this build's.
PATH=$E2E_BUILD_DIR:$PATH e2e_start "${command[@]}"
swayidle=$E2E_PID

# started_show WHAT: waits for swayidle's show and prints its pid.
started_show() {
    wl_wait_windows "Screen Saver Main Form" 1 10
    kill -0 "$swayidle" 2>/dev/null || e2e_fail "swayidle ended: $(cat "$E2E_TMP/stderr-$swayidle")"
    read -r _ _ pid <<<"$(wl_windows "Screen Saver Main Form")"
    [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$CHRONIVEX")" ] || e2e_fail "$1: the window is not our show's"
    echo "$pid"
}

# ended_by WHAT PID COMMAND...: the input COMMAND gives ends the show. It was swayidle's,
# so its status is not ours to see: the window goes and the process with it.
ended_by() {
    "${@:3}"
    wl_wait_windows "Screen Saver Main Form" 0 5
    local i
    for i in $(seq 20); do
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "$1: the show $2 still runs after its window went"
}

first=$(started_show "the first timeout")
ended_by "a key" "$first" wl_keys x
ended=$EPOCHREALTIME
second=$(started_show "the next timeout")
idle=$(awk -v a="$ended" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
echo "swayidle started the show again $idle s after the key"
[ "$second" != "$first" ] || e2e_fail "the first show came back"
awk -v t="$idle" 'BEGIN { exit !(t >= 1.5) }' || e2e_fail "the show came back after $idle s, before the session was idle"
kill -TERM "$swayidle"
ended_by "a click on the margin" "$second" "$WAYLAND_POINTER" to 50 50 click
echo "PASS"
