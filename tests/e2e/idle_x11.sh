#!/usr/bin/env bash
# The program as its own idle starter on X11: `chronivex --idle 3` under Xvfb, input
# through XTest (xdotool), which resets the server's idle time as a user's does. The show
# starts after 3 s without input, a key ends it and it starts again after 3 s more; a
# show that ended with no input since is not started again; a suspended screen saver (a
# video player's) holds it; SIGTERM ends the starter and its show, its show goes with it
# when it is killed, and so do both when the display goes away. Never two shows. A bad
# delay and a session without an idle source: one line, status 1.
source "$(dirname "$0")/lib/lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
SAVER_SUSPEND=$E2E_BUILD_DIR/tests/saver-suspend
SHOW="Screen Saver Main Form"

# refused WHAT LINE ARGS...: the program, run with ARGS, ends within 10 s with status 1
# and LINE as its only line on stderr.
refused() {
    local status=0
    timeout 10 "${@:3}" >/dev/null 2>"$E2E_TMP/refusal" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "$1: status $status, not 1: $(cat "$E2E_TMP/refusal")"
    [ "$(cat "$E2E_TMP/refusal")" = "$2" ] || e2e_fail "$1: \"$(cat "$E2E_TMP/refusal")\", not \"$2\""
}

for delay in 0 86401 -3 2.5 abc 0x10 "3 4"; do
    refused "--idle $delay" "chronivex: --idle takes a whole number of seconds from 1 to 86400, not \"$delay\"" \
        "$CHRONIVEX" --idle "$delay"
done
refused "--idle alone" "chronivex: --idle takes a whole number of seconds from 1 to 86400" "$CHRONIVEX" --idle
refused "no display answers" \
    "chronivex: no idle source in this session (MIT-SCREEN-SAVER: cannot open the X display \":4242\")" \
    env -u WAYLAND_DISPLAY DISPLAY=:4242 "$CHRONIVEX" --idle 3
refused "no display set" \
    "chronivex: no idle source: neither a Wayland nor an X display is set (WAYLAND_DISPLAY, DISPLAY)" \
    env -u WAYLAND_DISPLAY -u DISPLAY "$CHRONIVEX" --idle 3

e2e_start_xvfb 1024x768

# The shows that run: their windows, and the starter's child processes.
show_windows() { e2e_windows "$SHOW" | grep -c . || true; }
show_processes() { pgrep -P "$starter" | grep -c . || true; }

# gone PID: the process has ended (a zombie waiting for a reaper has).
gone() { [ ! -e "/proc/$1" ] || [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# start_starter: a starter waiting 3 s, its pid in $starter, with a watch that records any
# moment with more than one show in $E2E_TMP/two-shows.
start_starter() {
    CHRONIVEX_TRACE=$E2E_TMP/trace e2e_start "$CHRONIVEX" --idle 3
    starter=$E2E_PID
    (
        while kill -0 "$starter" 2>/dev/null; do
            windows=$(show_windows)
            processes=$(show_processes)
            [ "$windows" -le 1 ] && [ "$processes" -le 1 ] \
                || echo "$windows show windows, $processes show processes" >>"$E2E_TMP/two-shows"
            sleep 0.3
        done
    ) &
    E2E_PIDS+=($!)
}

now_ms() { date +%s%3N; }

# input [KEY]: a key (Shift, which nobody's window takes, unless named), which resets the
# idle time; its moment in $input_ms.
input() {
    xdotool key "${1:-shift}"
    input_ms=$(now_ms)
}

# no_show_until MS WHAT: no show process and no show window until that moment.
no_show_until() {
    while [ "$(now_ms)" -lt "$1" ]; do
        [ "$(show_processes)" -eq 0 ] && [ "$(show_windows)" -eq 0 ] || e2e_fail "a show $2"
        sleep 0.1
    done
}

# show_by MS WHAT: the starter has started a show by that moment (its pid in $show), and
# the show's window appears.
show_by() {
    until [ "$(show_processes)" -eq 1 ]; do
        [ "$(now_ms)" -lt "$1" ] || e2e_fail "no show started $2"
        sleep 0.1
    done
    show=$(pgrep -P "$starter")
    e2e_wait_window "$SHOW" 15 >/dev/null
}

# show_ends WHAT: the running show's process and window are gone within 5 s.
show_ends() {
    local until_ms=$(($(now_ms) + 5000))
    until gone "$show" && [ "$(show_windows)" -eq 0 ]; do
        [ "$(now_ms)" -lt "$until_ms" ] || e2e_fail "the show still runs 5 s after $1"
        sleep 0.1
    done
}

# The first idle period: not before 3 s, by 5 s (less the time the key takes to come
# back, 0.5 s at most); the show's trace shows that it runs in the starter's environment.
input
start_starter
no_show_until $((input_ms + 2500)) "came before 3 s without input"
show_by $((input_ms + 5000)) "within 5 s of the last input"
for i in $(seq 50); do
    [ -s "$E2E_TMP/trace" ] && break
    sleep 0.1
done
[ -s "$E2E_TMP/trace" ] || e2e_fail "the show wrote no trace: it did not get the starter's environment"

# A key ends the show; the next idle period starts the next.
input x
show_ends "the key x"
no_show_until $((input_ms + 2500)) "came again before 3 s without input"
show_by $((input_ms + 5000)) "within 5 s of the key that ended the last show"

# A show that ends with no input since (killed here) is not started again in the same
# idle period; input, then 3 s, start the next. An idle period that passes under the show
# starts no second one.
sleep 4
[ "$(show_windows)" -eq 1 ] || e2e_fail "the show did not run on through an idle period under it"
kill -TERM "$show"
show_ends "SIGTERM to the show"
no_show_until $(($(now_ms) + 5000)) "started again without input"
input
show_by $((input_ms + 5000)) "within 5 s of input after a show that ended by itself"

# A video player's suspended screen saver holds the show; once it lets go, the show
# starts at the next look, 2 s later at most.
input x
show_ends "the key x"
"$SAVER_SUSPEND" >"$E2E_TMP/suspended" 2>&1 &
suspender=$!
E2E_PIDS+=("$suspender")
for i in $(seq 50); do
    grep -q '^suspended$' "$E2E_TMP/suspended" && break
    sleep 0.1
done
grep -q '^suspended$' "$E2E_TMP/suspended" || e2e_fail "saver-suspend: $(cat "$E2E_TMP/suspended")"
no_show_until $((input_ms + 8000)) "started while the screen saver was suspended"
kill -TERM "$suspender"
show_by $(($(now_ms) + 4000)) "within 4 s of the screen saver's suspension ending"

# SIGTERM to the starter ends it, status 0, and its show.
kill -TERM "$starter"
e2e_wait_exit "$starter" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM: the starter exited with $E2E_STATUS"
show_ends "SIGTERM to the starter"
[ ! -s "$E2E_TMP/stderr-$starter" ] || e2e_fail "the starter wrote: $(cat "$E2E_TMP/stderr-$starter")"

# A starter killed outright takes its show with it.
input
start_starter
show_by $((input_ms + 5000)) "by a new starter"
kill -KILL "$starter"
show_ends "SIGKILL to the starter"

# The display going away ends the starter with one line and status 0, and its show.
input
start_starter
show_by $((input_ms + 5000)) "by a new starter"
kill -KILL "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null || true
E2E_XVFB_PID=
e2e_wait_exit "$starter" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "display gone: the starter exited with $E2E_STATUS"
# The show shares the starter's stderr and says its own line.
line="chronivex: the X display \"$DISPLAY\" has closed; the idle starter ends"
[ "$(grep -Fxc "$line" "$E2E_TMP/stderr-$starter")" -eq 1 ] \
    || e2e_fail "display gone: the starter wrote \"$(cat "$E2E_TMP/stderr-$starter")\", not once \"$line\""
show_ends "its display went away"

[ ! -e "$E2E_TMP/two-shows" ] || e2e_fail "two shows at once: $(sort -u "$E2E_TMP/two-shows")"
echo "PASS"
