#!/usr/bin/env bash
# Without a reachable display the show says so in one line and fails, without a core; a
# display platform Qt cannot start ends the same way, with its reason on the last line.
# /A, which names an X window, fails the same way without the X display; an unknown switch
# needs no display at all and says so in one line with status 2. An X server that ends
# when its last client leaves keeps serving the program: the display check holds its
# connection until Qt has its own.
source "$(dirname "$0")/lib/lib.sh"

# check WHAT STATUS: the exit status is a failure of the program's own, not a signal.
check_status() {
    [ "$2" -ne 0 ] || e2e_fail "$1: exit status 0"
    [ "$2" -lt 128 ] || e2e_fail "$1: killed by signal $(($2 - 128))"
}

for display in "" ":4711"; do
    status=0
    if [ -z "$display" ]; then
        env -u DISPLAY "$CHRONIVEX" /S 2>"$E2E_TMP/stderr" || status=$?
    else
        DISPLAY=$display "$CHRONIVEX" /S 2>"$E2E_TMP/stderr" || status=$?
    fi
    check_status "DISPLAY=\"$display\"" "$status"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] || e2e_fail "DISPLAY=\"$display\": stderr is not one line: $(cat "$E2E_TMP/stderr")"
done

status=0
QT_QPA_PLATFORM=nosuchplatform "$CHRONIVEX" /S 2>"$E2E_TMP/stderr" || status=$?
check_status "QT_QPA_PLATFORM=nosuchplatform" "$status"
tail -n 1 "$E2E_TMP/stderr" | grep -q "^chronivex: .*platform plugin" \
    || e2e_fail "QT_QPA_PLATFORM=nosuchplatform: no reason on the last line: $(cat "$E2E_TMP/stderr")"
for setting in "env -u DISPLAY" "env DISPLAY=:4711" "env QT_QPA_PLATFORM=nosuchplatform"; do
    status=0
    $setting "$CHRONIVEX" /X 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" -eq 2 ] || e2e_fail "$setting /X: status $status: $(cat "$E2E_TMP/stderr")"
    [ "$(cat "$E2E_TMP/stderr")" = 'chronivex: unknown switch "/X"; see chronivex --help' ] \
        || e2e_fail "$setting /X wrote: $(cat "$E2E_TMP/stderr")"
done
for display in "" ":4711"; do
    status=0
    if [ -z "$display" ]; then
        env -u DISPLAY "$CHRONIVEX" /A 5678 2>"$E2E_TMP/stderr" || status=$?
    else
        DISPLAY=$display "$CHRONIVEX" /A 5678 2>"$E2E_TMP/stderr" || status=$?
    fi
    check_status "/A with DISPLAY=\"$display\"" "$status"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] || e2e_fail "/A with DISPLAY=\"$display\": not one line: $(cat "$E2E_TMP/stderr")"
done

# The preview of a window that is not there opens the display, finds no host and says so.
e2e_start_xvfb 640x480 -terminate
status=0
timeout 10 "$CHRONIVEX" /P 0 2>"$E2E_TMP/stderr" || status=$?
[ "$status" -eq 1 ] && grep -q '^chronivex: "0" reads as 0: ' "$E2E_TMP/stderr" \
    || e2e_fail "a server that ends with its last client refused the program: status $status: $(cat "$E2E_TMP/stderr")"
echo "PASS"
