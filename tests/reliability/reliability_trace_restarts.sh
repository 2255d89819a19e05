#!/usr/bin/env bash
# CHRONIVEX_TRACE across starts anew: a show in a daemon's window whose size changes to one
# that needs another scale replaces itself with the program again, 50 times here. The
# process keeps the descriptors it had after the first start anew, one of them the trace,
# and the trace holds the whole run: each start's entries after those of the one before.
# A new run empties the file first.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1280x800
export XDG_CONFIG_HOME=$E2E_TMP/config
trace=$E2E_TMP/trace
echo "a run before" >"$trace"

e2e_start_host chronivex-pane 640x480+0+0 -bw 0
pane=$E2E_HOST
CHRONIVEX_TRACE=$trace e2e_start "$CHRONIVEX" --window-id "$pane"
show=$E2E_PID

# show_window: the id of the show's window in the pane; none while there is none.
show_window() {
    xwininfo -id "$pane" -children 2>/dev/null | awk '/"Screen Saver Main Form"/ { print $1; exit }'
}

# lasting_descriptors: how many descriptors the show holds, but the wake-ups (eventfd) of
# threads that come and go.
lasting_descriptors() {
    ls -l "/proc/$show/fd" | grep -v -c -e 'anon_inode:\[eventfd\]' -e '^total'
}

# restart_to WIDTH HEIGHT: the pane takes that size, and the program's next start has put
# its window in the pane and entered a handler; the trace holds what it held before.
restart_to() {
    local before i
    before=$(show_window)
    cp "$trace" "$E2E_TMP/trace-before"
    xdotool windowsize "$pane" "$1" "$2"
    for i in $(seq 150); do
        local now
        now=$(show_window)
        if [ -n "$now" ] && [ "$now" != "$before" ] \
            && [ "$(wc -l <"$trace")" -gt "$(wc -l <"$E2E_TMP/trace-before")" ]; then
            cmp -s -n "$(stat -c %s "$E2E_TMP/trace-before")" "$E2E_TMP/trace-before" "$trace" \
                || e2e_fail "the start anew at ${1}x$2 did not keep the trace before it"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no start anew at ${1}x$2"
}

for i in $(seq 100); do
    [ -n "$(show_window)" ] && [ -s "$trace" ] && [ "$(head -n 1 "$trace")" != "a run before" ] && break
    sleep 0.1
done
[ "$(head -n 1 "$trace")" != "a run before" ] || e2e_fail "the first start did not empty the trace"

for round in $(seq 50); do
    if [ $((round % 2)) -eq 1 ]; then
        restart_to 1000 750
    else
        restart_to 640 480
    fi
    kill -0 "$show" 2>/dev/null || e2e_fail "the show ended at start anew $round"
    descriptors=$(lasting_descriptors)
    [ "$round" -gt 1 ] || first=$descriptors
    [ "$descriptors" -eq "$first" ] \
        || e2e_fail "start anew $round: $descriptors descriptors, $first after the first: $(ls -l "/proc/$show/fd")"
    traces=$(ls -l "/proc/$show/fd" | grep -c " $trace\$" || true)
    [ "$traces" -eq 1 ] || e2e_fail "start anew $round: the trace is open $traces times"
done
echo "descriptors after 1 and 50 starts anew, but the threads' wake-ups: $first and $descriptors"
echo "entries of 51 starts in the trace: $(wc -l <"$trace")"
kill -TERM "$show"
e2e_wait_exit "$show" 5
echo "PASS"
