#!/usr/bin/env bash
# Without a reachable display the show says so in one line and fails, without a core; a
# display platform Qt cannot start ends the same way, with its reason on the last line.
source "$(dirname "$0")/lib.sh"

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
echo "PASS"
