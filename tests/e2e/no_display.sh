#!/usr/bin/env bash
# Without a reachable display the show says so in one line and fails, without a core.
source "$(dirname "$0")/lib.sh"

for display in "" ":4711"; do
    status=0
    if [ -z "$display" ]; then
        env -u DISPLAY "$CHRONIVEX" /S 2>"$E2E_TMP/stderr" || status=$?
    else
        DISPLAY=$display "$CHRONIVEX" /S 2>"$E2E_TMP/stderr" || status=$?
    fi
    [ "$status" -ne 0 ] || e2e_fail "DISPLAY=\"$display\": exit status 0"
    [ "$status" -lt 128 ] || e2e_fail "DISPLAY=\"$display\": killed by signal $((status - 128))"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] || e2e_fail "DISPLAY=\"$display\": stderr is not one line: $(cat "$E2E_TMP/stderr")"
done
echo "PASS"
