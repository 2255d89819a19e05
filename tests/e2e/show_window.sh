#!/usr/bin/env bash
# /S and no argument show one window titled "Screen Saver Main Form" that covers the
# screen; a second /S while it runs ends at once without a second window.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1024x768

for args in "/S" ""; do
    e2e_start "$CHRONIVEX" $args
    first=$E2E_PID
    win=$(e2e_wait_window "Screen Saver Main Form" 15)
    info=$(xwininfo -id "$win")
    grep -q "Absolute upper-left X: *0$" <<<"$info" || e2e_fail "window not at the left edge: $info"
    grep -q "Absolute upper-left Y: *0$" <<<"$info" || e2e_fail "window not at the top edge: $info"
    grep -q "Width: 1024$" <<<"$info" || e2e_fail "window not as wide as the screen: $info"
    grep -q "Height: 768$" <<<"$info" || e2e_fail "window not as high as the screen: $info"

    e2e_start "$CHRONIVEX" /S
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "second /S exited with $E2E_STATUS"
    [ "$(e2e_windows "Screen Saver Main Form" | wc -l)" -eq 1 ] || e2e_fail "a second show window appeared"
    kill -0 "$first" 2>/dev/null || e2e_fail "the first show ended"

    kill -TERM "$first"
    e2e_wait_exit "$first" 10
done
echo "PASS"
