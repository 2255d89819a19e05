#!/usr/bin/env bash
# The idle starter's own edges, on an X server without X-Resource: it says once, at its
# start, that a player's suspension of the screen saver cannot be seen, and runs on. A
# screen the display lacks: one line and status 1 at its start, not a refusing show at
# each idle period. Started from a folder named in bytes that are no UTF-8, and through
# the dynamic loader, it starts its show. Its show, stopped with SIGSTOP, ends when the
# starter is killed (SIGTERM, the parent's death signal, waited while it was stopped).
# A process that may keep too few files open (ulimit -n 10): one line, status 1, for the
# starter and the show; a low soft limit alone is raised.
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/idle_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
SHOW="Screen Saver Main Form"

e2e_start_xvfb 1024x768 -noreset -extension X-Resource
NO_X_RESOURCE="chronivex: the X display \"$DISPLAY\" offers no X-Resource: a player's suspension of the screen \
saver cannot be seen, and shows may start over it"

status=0
timeout 10 env DISPLAY="$DISPLAY.7" "$CHRONIVEX" --idle 1 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "--idle on screen 7: status $status, stderr: $(cat "$E2E_TMP/err")"
[ "$(cat "$E2E_TMP/err")" = "chronivex: no idle source in this session (MIT-SCREEN-SAVER: the X display has no \
screen 7)" ] || e2e_fail "--idle on screen 7: stderr: $(cat "$E2E_TMP/err")"

for mode in "--idle 1" /S; do
    status=0
    (ulimit -n 10 && exec timeout 10 "$CHRONIVEX" $mode) 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "$mode at ulimit -n 10: status $status, stderr: $(cat "$E2E_TMP/err")"
    [ "$(cat "$E2E_TMP/err")" = "chronivex: the process may keep only 10 files open at once (ulimit -n); this \
mode needs 64" ] || e2e_fail "$mode at ulimit -n 10: stderr: $(cat "$E2E_TMP/err")"
done

# gone PID: the process has ended (a zombie waiting for a reaper has).
gone() { [ ! -e "/proc/$1" ] || [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# shows_its_show WHAT COMMAND...: the starter, COMMAND --idle 1, starts a show whose window
# appears; its only line on stderr is the one on X-Resource. The show's pid in SHOW_PID.
shows_its_show() {
    e2e_start "${@:2}" --idle 1
    IDLE_PID=$E2E_PID
    SHOW_PID=$(idle_wait_show 8 "$1")
    e2e_wait_window "$SHOW" 10 >/dev/null
    [ "$(cat "$E2E_TMP/stderr-$IDLE_PID")" = "$NO_X_RESOURCE" ] \
        || e2e_fail "$1: stderr: $(head -c 800 "$E2E_TMP/stderr-$IDLE_PID")"
}

# The program copied into a folder named in Latin-1, its data and plugin beside it.
folder=$E2E_TMP/$'caf\xe9'
mkdir "$folder"
cp "$CHRONIVEX" "$folder/"
ln -s "$E2E_BUILD_DIR/chronivex-data" "$E2E_BUILD_DIR/libchronivex-video.so" "$folder/"
shows_its_show "the starter in a folder of Latin-1 bytes" "$folder/chronivex"
kill -TERM "$IDLE_PID"
e2e_wait_exit "$IDLE_PID" 3
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM: the starter exited with $E2E_STATUS"
for i in $(seq 30); do
    gone "$SHOW_PID" && break
    sleep 0.1
done
gone "$SHOW_PID" || e2e_fail "the show still runs 3 s after its starter ended"

interpreter=$(LC_ALL=C readelf -l "$CHRONIVEX" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -x "$interpreter" ] || e2e_fail "no dynamic loader named in $CHRONIVEX"
shows_its_show "the starter through the dynamic loader, at a soft ulimit -n of 10" \
    bash -c 'ulimit -S -n 10 && exec "$@"' soft-limit "$interpreter" "$CHRONIVEX"
# Should it stay stopped, the clean-up ends it.
E2E_PIDS+=("$SHOW_PID")
kill -STOP "$SHOW_PID"
sleep 0.5
kill -KILL "$IDLE_PID"
for i in $(seq 50); do
    gone "$SHOW_PID" && break
    sleep 0.1
done
gone "$SHOW_PID" || e2e_fail "the stopped show still runs 5 s after its starter was killed"
[ -z "$(e2e_windows "$SHOW")" ] || e2e_fail "the stopped show's window stays"
echo "PASS"
