#!/usr/bin/env bash
# A daemon that destroys its window while the hack in it still starts, as xscreensaver does
# when it cycles hacks: 60 starts (XSCREENSAVER_WINDOW and --window-id by turns), each
# window destroyed at a random moment 50-160 ms after the program's start. Every program
# ends within 3 s of the destruction: with status 0 and nothing said, as on a close
# request, or, when the window was gone before the program first looked at it, with
# status 1 and its one line. None is left running.
#
# The moments follow the program's pace: where the show takes longer than 160 ms to be
# in its window (a busy machine takes 700), they stretch by as much, or nearly every
# window would go before the program first looked. The starts follow one another, since
# side by side they slow each other down.
source "$(dirname "$0")/../e2e/lib/lib.sh"

starts=60
seed=${CHRONIVEX_TEST_SEED:-$RANDOM}
RANDOM=$seed
echo "seed $seed (CHRONIVEX_TEST_SEED repeats the moments)"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config

now_us() { echo "${EPOCHREALTIME/./}"; }

# start_show N HOST [DELAY_S MAKER]: the show started in the window HOST, named by
# XSCREENSAVER_WINDOW or --window-id by turns; its pid in E2E_PID, the moment of its start
# (µs) in $E2E_TMP/started. With DELAY_S the window's maker destroys the window that long
# after the start (SIGUSR1: it stays connected, as a daemon does, so no later client takes
# the window's id).
start_show() {
    local command=("$CHRONIVEX" --root --window-id "$2")
    [ $(($1 % 2)) -eq 1 ] || command=(env XSCREENSAVER_WINDOW="$2" "$CHRONIVEX" --root)
    rm -f "$E2E_TMP/started"
    e2e_start bash -c '
        echo "${EPOCHREALTIME/./}" >"$1"
        if [ -n "$2" ]; then (sleep "$2"; kill -USR1 "$3") & fi
        exec "${@:4}"' start_show "$E2E_TMP/started" "${3:-}" "${4:-}" "${command[@]}"
}

# window_gone HOST: waits until the window is destroyed, at most 5 s.
window_gone() {
    local i
    for i in $(seq 250); do
        xwininfo -id "$1" >/dev/null 2>&1 || return 0
        sleep 0.02
    done
    e2e_fail "the window $1 was not destroyed within 5 s"
}

# The program's pace: how long the show takes to be in its window, the middle of three.
paces=()
for n in 1 2 3; do
    x11_window "$DISPLAY" 640x480
    maker=${E2E_PIDS[-1]}
    start_show "$n" "$E2E_HOST"
    for i in $(seq 1000); do
        xwininfo -id "$E2E_HOST" -children | grep -q '"Screen Saver Main Form"' && break
        sleep 0.01
    done
    xwininfo -id "$E2E_HOST" -children | grep -q '"Screen Saver Main Form"' || e2e_fail "the show did not appear in its window"
    paces+=($((($(now_us) - $(cat "$E2E_TMP/started")) / 1000)))
    kill -TERM "$E2E_PID" "$maker"
    wait "$E2E_PID" "$maker" 2>/dev/null || true
done
pace_ms=$(printf '%s\n' "${paces[@]}" | sort -n | sed -n 2p)
stretch_ms=$((pace_ms > 160 ? pace_ms : 160))
echo "the show is in its window after ${paces[*]} ms: moments of 50-160 ms stretched by $stretch_ms/160"

left=0
closed=0
refused=0
slowest_ms=0
for n in $(seq "$starts"); do
    x11_window "$DISPLAY" 640x480
    maker=${E2E_PIDS[-1]}
    delay_ms=$(((50 + RANDOM % 111) * stretch_ms / 160))
    start_show "$n" "$E2E_HOST" "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))" "$maker"
    pid=$E2E_PID
    window_gone "$E2E_HOST"
    gone_us=$(now_us)
    while kill -0 "$pid" 2>/dev/null && [ "$(now_us)" -lt $((gone_us + 3000000)) ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        left=$((left + 1))
        echo "left running: the window destroyed after $delay_ms ms"
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null || true
    else
        took_ms=$((($(now_us) - gone_us) / 1000))
        slowest_ms=$((took_ms > slowest_ms ? took_ms : slowest_ms))
        status=0
        wait "$pid" || status=$?
        stderr=$(cat "$E2E_TMP/stderr-$pid")
        if [ "$status" -eq 0 ] && [ -z "$stderr" ]; then
            closed=$((closed + 1))
        elif [ "$status" -eq 1 ] && [ "$(wc -l <<<"$stderr")" -eq 1 ] \
            && grep -q 'names no window to draw the show in$' <<<"$stderr"; then
            refused=$((refused + 1))
        else
            e2e_fail "the window destroyed after $delay_ms ms: status $status, stderr: $stderr"
        fi
    fi
    kill -TERM "$maker"
    wait "$maker" 2>/dev/null || true
done

echo "of $starts starts: $closed ended as on a close, $refused found no window, $left left running;" \
    "the slowest end came $slowest_ms ms after its window's"
[ "$left" -eq 0 ] || e2e_fail "$left of $starts programs outlived their window"
[ "$closed" -gt 0 ] || e2e_fail "no window was destroyed after the program first looked at it"
echo "PASS"
