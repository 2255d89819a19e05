#!/usr/bin/env bash
# Peers that take the connection and never answer, and a process limit. An X server that
# says nothing (a frozen one): one line and status 1 within a few seconds. A session bus
# that says nothing (a socket nobody serves, a bus daemon stopped with SIGSTOP): one line,
# and the show plays and a key ends it (Qt's accessibility bridge waited on it for good);
# the idle starter says it once and starts its show (it waited for good on the bus).
# A user whose processes are at their limit (ulimit -u): the show plays, or one line and
# status 1 where Qt could not start its threads; never std::system_error and SIGABRT.
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/show_regions.sh"
source "$(dirname "$0")/../e2e/lib/idle_lib.sh"

# silent_socket PATH: a socket that takes connections into its queue and never answers
# (PATH beginning with @ is an abstract one).
silent_socket() {
    python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1].replace("@", "\0", 1))
s.listen(16)
print("ready", flush=True)
time.sleep(600)' "$1" >"$E2E_TMP/silent.out" &
    E2E_PIDS+=($!)
    local i
    for i in $(seq 50); do
        grep -q ready "$E2E_TMP/silent.out" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "the silent socket $1 was not made"
}

# expect_within SECONDS WHAT STATUS LINE COMMAND...: the command ends within SECONDS with
# STATUS and the one line on stderr.
expect_within() {
    local started status=0
    started=$(date +%s%N)
    timeout 20 "${@:5}" 2>"$E2E_TMP/err" || status=$?
    local waited_ms=$((($(date +%s%N) - started) / 1000000))
    echo "$2: status $status after $waited_ms ms"
    [ "$waited_ms" -lt $(($1 * 1000)) ] || e2e_fail "$2 took $waited_ms ms"
    [ "$status" -eq "$3" ] || e2e_fail "$2: status $status, stderr: $(head -c 500 "$E2E_TMP/err")"
    [ "$(cat "$E2E_TMP/err")" = "chronivex: $4" ] || e2e_fail "$2: stderr: $(head -c 500 "$E2E_TMP/err")"
}

# play_and_end WHAT: the started show's window appears with its stage, and a key ends it with 0.
play_and_end() {
    e2e_wait_window "Screen Saver Main Form" 10 >/dev/null
    sleep 2
    e2e_screenshot "$E2E_TMP/shot.miff"
    expect_centred "$E2E_TMP/shot.miff" 1024 768
    xdotool key x
    e2e_wait_exit "$E2E_PID" 3
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$1: the show exited with $E2E_STATUS"
}

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config

# An X server that takes the connection and says nothing: xcb tries the abstract socket first.
frozen=$((RANDOM % 1000 + 5000))
silent_socket "@/tmp/.X11-unix/X$frozen"
for mode in /S /C; do
    expect_within 8 "$mode on a frozen X server" 1 \
        "the X display \":$frozen\" does not answer (waited 5 s); this mode needs one" \
        env DISPLAY=:$frozen "$CHRONIVEX" $mode
done

# A session bus that says nothing, then a bus daemon stopped.
silent_socket "$E2E_TMP/silent-bus"
dbus-daemon --session --nofork --print-address=3 --address="unix:path=$E2E_TMP/stopped-bus" 3>"$E2E_TMP/bus" 2>/dev/null &
bus=$!
E2E_PIDS+=("$bus")
for i in $(seq 50); do
    [ -s "$E2E_TMP/bus" ] && break
    sleep 0.1
done
[ -s "$E2E_TMP/bus" ] || e2e_fail "dbus-daemon did not start"
kill -STOP "$bus"
for address in "unix:path=$E2E_TMP/silent-bus" "unix:path=$E2E_TMP/stopped-bus"; do
    DBUS_SESSION_BUS_ADDRESS=$address e2e_start "$CHRONIVEX" /S
    play_and_end "/S on the session bus $address"
    expected="chronivex: the session bus \"$address\" does not answer (waited 2 s); the program goes on without it"
    [ "$(cat "$E2E_TMP/stderr-$E2E_PID")" = "$expected" ] \
        || e2e_fail "$address: stderr: $(head -c 500 "$E2E_TMP/stderr-$E2E_PID")"
    # The screen has been idle since the show ended: the starter's show follows the line.
    DBUS_SESSION_BUS_ADDRESS=$address idle_start 1
    idle_wait_show 6 "--idle on the session bus $address" >/dev/null
    kill -TERM "$IDLE_PID"
    e2e_wait_exit "$IDLE_PID" 3
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "--idle on $address: SIGTERM: status $E2E_STATUS"
    [ "$(cat "$E2E_TMP/stderr-$IDLE_PID")" = "$expected" ] \
        || e2e_fail "--idle on $address: stderr: $(head -c 500 "$E2E_TMP/stderr-$IDLE_PID")"
done
kill -KILL "$bus"
wait "$bus" 2>/dev/null || true

# A process limit binds only a user without the superuser's rights, and counts every
# process of the user: the show as a user of its own, a user id no process has.
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP the process limit: it needs root to run the show as another user"
    echo "PASS"
    exit 0
fi
chmod 711 "$E2E_TMP"
home=$E2E_TMP/nobody
mkdir -m 777 "$home"
user=$((3000000 + RANDOM))
! pgrep -U "$user" >/dev/null || e2e_fail "user $user has processes"
# A runtime folder of the user's own: without one Qt makes /tmp/runtime-, which another
# run's user would own.
runtime=$E2E_TMP/runtime-$user
mkdir -m 700 "$runtime"
chown "$user:$user" "$runtime"
# The program installed where that user may reach it: the build folder may lie in a home
# or a folder only its owner enters.
e2e_install "$E2E_TMP/prefix"
installed=$E2E_TMP/prefix/bin/chronivex
refused=0 played=0
for limit in 1 2 3 4 5; do
    e2e_start setpriv --reuid="$user" --regid="$user" --clear-groups \
        env XDG_RUNTIME_DIR="$runtime" HOME="$home" XDG_CONFIG_HOME="$home" \
        bash -c 'ulimit -u "$1" && exec "$2" /S' limit "$limit" "$installed"
    for i in $(seq 100); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        [ -z "$(e2e_windows "Screen Saver Main Form")" ] || break
        sleep 0.1
    done
    if kill -0 "$E2E_PID" 2>/dev/null; then
        play_and_end "/S at ulimit -u $limit"
        played=$((played + 1))
        [ ! -s "$E2E_TMP/stderr-$E2E_PID" ] || e2e_fail "ulimit -u $limit: stderr: $(head -c 500 "$E2E_TMP/stderr-$E2E_PID")"
    else
        e2e_wait_exit "$E2E_PID" 1
        [ "$E2E_STATUS" -eq 1 ] || e2e_fail "ulimit -u $limit: status $E2E_STATUS, stderr: $(head -c 500 "$E2E_TMP/stderr-$E2E_PID")"
        expected="chronivex: the threads this mode needs cannot be started (Resource temporarily unavailable: the \
user's processes and threads are at their limit, ulimit -u)"
        [ "$(cat "$E2E_TMP/stderr-$E2E_PID")" = "$expected" ] \
            || e2e_fail "ulimit -u $limit: stderr: $(head -c 500 "$E2E_TMP/stderr-$E2E_PID")"
        refused=$((refused + 1))
    fi
    echo "ulimit -u $limit: $([ "$E2E_STATUS" -eq 0 ] && echo played || echo refused)"
done
[ "$refused" -gt 0 ] && [ "$played" -gt 0 ] || e2e_fail "$refused limits refused, $played played: both must be tried"
echo "PASS"
