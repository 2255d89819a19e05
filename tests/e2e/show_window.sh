#!/usr/bin/env bash
# /S and no argument show one window titled "Screen Saver Main Form" that covers the
# screen; a second /S while it runs ends at once without a second window. A switch after
# /S changes nothing of that, and the show says in one line that it ignores it.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 1024x768

for args in "/S" "" "/S --video"; do
    # shellcheck disable=SC2086 # the arguments are words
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
    expected=
    [ "$args" != "/S --video" ] \
        || expected='chronivex: "--video" after /S is ignored: the show runs with the stored options'
    [ "$(grep -v QStandardPaths "$E2E_TMP/stderr-$first")" = "$expected" ] \
        || e2e_fail "chronivex $args said: $(cat "$E2E_TMP/stderr-$first")"
done
echo "PASS"
