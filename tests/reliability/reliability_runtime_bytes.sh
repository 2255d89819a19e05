#!/usr/bin/env bash
# XDG_RUNTIME_DIR and CHRONIVEX_TRACE named in bytes that are not UTF-8 (a Latin-1 "é"),
# the compositor's socket named relative to that runtime folder: the show on Wayland starts,
# keeps its lock in that very folder (a second /S ends at once) and writes its trace to that
# very file; no folder or file of a re-encoded name (U+FFFD for the byte) appears beside
# them, and the show says nothing on stderr.
source "$(dirname "$0")/../e2e/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

wl_start_sway
odd=$E2E_TMP/odd
mkdir "$odd"
export XDG_RUNTIME_DIR=$odd/$'runtime\xe9' CHRONIVEX_TRACE=$odd/$'trace\xe9'
mkdir -m 700 "$XDG_RUNTIME_DIR"
ln -s "$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/wayland-1"
export WAYLAND_DISPLAY=wayland-1

e2e_start "$CHRONIVEX" /S
show=$E2E_PID
wl_wait_windows "Screen Saver Main Form" 1 15
compgen -G "$XDG_RUNTIME_DIR/chronivex-*.lock" >/dev/null \
    || e2e_fail "no lock in the runtime folder: $(ls -b "$XDG_RUNTIME_DIR")"
e2e_start "$CHRONIVEX" /S
e2e_wait_exit "$E2E_PID" 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the second /S exited with $E2E_STATUS"
[ "$(wl_windows "Screen Saver Main Form" | wc -l)" -eq 1 ] \
    || e2e_fail "a second show: $(wl_windows "Screen Saver Main Form")"

wl_keys x
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "a key ended the show with status $E2E_STATUS"
[ ! -s "$E2E_TMP/stderr-$show" ] || e2e_fail "the show wrote: $(cat "$E2E_TMP/stderr-$show")"
grep -q ' Form_KeyDown ' "$CHRONIVEX_TRACE" || e2e_fail "the trace holds no key: $(head -n 5 "$CHRONIVEX_TRACE")"
[ "$(ls -A "$odd")" = $'runtime\xe9\ntrace\xe9' ] || e2e_fail "beside them: $(ls -Ab "$odd")"
echo "PASS"
