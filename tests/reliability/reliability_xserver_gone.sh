#!/usr/bin/env bash
# The X server going away during the show: one clear line on stderr, a non-zero status
# and no core dump.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
ulimit -c unlimited
cd "$E2E_TMP"

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
sleep 1
kill -KILL "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null || true
E2E_XVFB_PID=
e2e_wait_exit "$show" 10

stderr=$E2E_TMP/stderr-$show
echo "status $E2E_STATUS: $(cat "$stderr")"
[ "$E2E_STATUS" -ne 0 ] || e2e_fail "the show ended with status 0"
# 128 + a signal number would be a crash (134 abort, 139 segmentation fault).
[ "$E2E_STATUS" -lt 128 ] || e2e_fail "the show died of signal $((E2E_STATUS - 128))"
! ls "$E2E_TMP"/core* >/dev/null 2>&1 || e2e_fail "core dump"
[ "$(grep -c . "$stderr")" -eq 1 ] || e2e_fail "not one line on stderr: $(cat "$stderr")"
echo "PASS"
