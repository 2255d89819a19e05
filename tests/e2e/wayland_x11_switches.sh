#!/usr/bin/env bash
# In a Wayland session without an X display, the daemons' switches and the preview name X
# windows the program cannot reach: each ends at once with one line on stderr saying it
# needs an X11 display, status 1, and no window.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
for args in "--root" "--root --video" "--window-id 0x400007" "/P 4194311"; do
    status=0
    # shellcheck disable=SC2086
    timeout 10 "$CHRONIVEX" $args 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "chronivex $args: status $status, not 1: $(cat "$E2E_TMP/stderr")"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] && grep -q '^chronivex: .*X11 display' "$E2E_TMP/stderr" \
        || e2e_fail "chronivex $args did not say in one line that it needs an X11 display: $(cat "$E2E_TMP/stderr")"
done
[ -z "$(wl_windows "Screen Saver Main Form")" ] || e2e_fail "a switch for X11 showed a window"
echo "PASS"
