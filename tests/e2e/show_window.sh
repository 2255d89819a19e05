#!/usr/bin/env bash
# /S and no argument show one window titled "Screen Saver Main Form" that covers the
# screen; a second /S while it runs ends at once without a second window.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 1024x768

for args in "/S" ""; do
    e2e_start "$CHRONIVEX" $args
    first=$E2E_PID
    win=$(e2e_wait_window "Screen Saver Main Form" 15)
    e2e_expect_geometry "$win" 0 0 1024 768 "the show window (covering the screen)"

    e2e_start "$CHRONIVEX" /S
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "second /S exited with $E2E_STATUS"
    [ "$(e2e_windows "Screen Saver Main Form" | wc -l)" -eq 1 ] || e2e_fail "a second show window appeared"
    kill -0 "$first" 2>/dev/null || e2e_fail "the first show ended"

    kill -TERM "$first"
    e2e_wait_exit "$first" 10
done
echo "PASS"
