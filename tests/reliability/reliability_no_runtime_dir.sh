#!/usr/bin/env bash
# MATE starts its hacks without XDG_RUNTIME_DIR. The show as a hack (--root), the show
# by hand and the options dialog then start and end without a word on stderr.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
unset XDG_RUNTIME_DIR

for mode in --root /S /C; do
    e2e_start "$CHRONIVEX" $mode
    pid=$E2E_PID
    case $mode in
    /S) e2e_wait_window "Screen Saver Main Form" 15 >/dev/null ;;
    /C) e2e_wait_window "Chronivex Optionen" 15 >/dev/null ;;
    # On the root window the show has no window of its own to wait for.
    --root) sleep 3 ;;
    esac
    kill -0 "$pid" 2>/dev/null || e2e_fail "$mode ended by itself"
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 5
    [ ! -s "$E2E_TMP/stderr-$pid" ] || e2e_fail "$mode wrote on stderr: $(cat "$E2E_TMP/stderr-$pid")"
    echo "$mode without XDG_RUNTIME_DIR: stderr empty"
done
echo "PASS"
