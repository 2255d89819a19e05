#!/usr/bin/env bash
# An argument text of 100,000 characters: /S with it shows the show; /P with 99,998 digits
# is an overflow, told in one line on stderr, with a non-zero status and no window.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
ulimit -c unlimited
cd "$E2E_TMP"
letters=$(head -c 99998 /dev/zero | tr '\0' x)
digits=$(head -c 99998 /dev/zero | tr '\0' 9)

e2e_start "$CHRONIVEX" "/S$letters"
show=$E2E_PID
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
kill -TERM "$show"
e2e_wait_exit "$show" 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the show with a long argument ended with $E2E_STATUS"

e2e_start "$CHRONIVEX" "/P$digits"
preview=$E2E_PID
e2e_wait_exit "$preview" 10
stderr=$E2E_TMP/stderr-$preview
echo "status $E2E_STATUS: $(cat "$stderr")"
[ "$E2E_STATUS" -ne 0 ] && [ "$E2E_STATUS" -lt 128 ] || e2e_fail "overflow ended with status $E2E_STATUS"
[ "$(grep -c . "$stderr")" -eq 1 ] || e2e_fail "not one line on stderr: $(cat "$stderr")"
[ -z "$(xdotool search --onlyvisible --class chronivex 2>/dev/null)" ] || e2e_fail "a window showed"
! ls "$E2E_TMP"/core* >/dev/null 2>&1 || e2e_fail "core dump"
echo "PASS"
