#!/usr/bin/env bash
# SIGTERM in every phase ends the program cleanly: status 0 (143 while Qt is still
# loading, before the program listens), no core dump, nothing printed about an error,
# and the stored option kept as it was.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
e2e_stored_setting 1
ulimit -c unlimited
cd "$E2E_TMP"

# term PHASE PID ALLOWED...: sends SIGTERM, waits for the end and checks what is left.
term() {
    local phase=$1 pid=$2
    shift 2
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 10
    local allowed
    for allowed in "$@"; do
        [ "$E2E_STATUS" -eq "$allowed" ] && break
    done
    [ "$E2E_STATUS" -eq "$allowed" ] || e2e_fail "$phase: status $E2E_STATUS"
    ! ls "$E2E_TMP"/core* >/dev/null 2>&1 || e2e_fail "$phase: core dump"
    ! grep -qi "error\|sanitizer" "$E2E_TMP/stderr-$pid" || e2e_fail "$phase: $(cat "$E2E_TMP/stderr-$pid")"
    cmp -s "$E2E_SETTINGS" "$E2E_TMP/stored.ini" || e2e_fail "$phase: the stored option changed"
    echo "$phase: status $E2E_STATUS"
}

# start_show: starts the show and waits for its window; its pid in show, window in win.

start_show() {
    e2e_start "$CHRONIVEX" /S
    show=$E2E_PID
    win=$(e2e_wait_window "Screen Saver Main Form" 15)
}

e2e_start "$CHRONIVEX" /S
sleep 0.05
term loading "$E2E_PID" 0 143

start_show
sleep 2
term "opening cycle" "$show" 0

start_show
xdotool key --window "$win" c
sleep 2
term "clock segment" "$show" 0

# The finale begins a minute after the segment opens; its first step lasts 10 s.
start_show
xdotool key --window "$win" c
sleep 63
term finale "$show" 0

e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
e2e_wait_window "Chronivex Optionen" 15 >/dev/null
term dialog "$dialog" 0

e2e_start xmessage -name chronivex-preview-host -geometry 120x90+40+30 "preview host"
host=$(e2e_wait_window chronivex-preview-host 10)
e2e_start "$CHRONIVEX" /P "$host"
preview=$E2E_PID
sleep 1
term preview "$preview" 0
echo "PASS"
