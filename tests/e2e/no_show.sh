#!/usr/bin/env bash
# Switches that are not in the table end the program at once without a window, saying so
# in one line that names the switch as it stands (a blank before it too), with status 2.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 800x600

for args in "-s" "s" " /s" "/X"; do
    e2e_start "$CHRONIVEX" "$args"
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 2 ] || e2e_fail "\"$args\" exited with $E2E_STATUS"
    [ -z "$(xdotool search --name "." 2>/dev/null)" ] || e2e_fail "\"$args\" left a window"
    [ "$(cat "$E2E_TMP/stderr-$E2E_PID")" = "chronivex: unknown switch \"$args\"; see chronivex --help" ] \
        || e2e_fail "\"$args\" wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
done
echo "PASS"
