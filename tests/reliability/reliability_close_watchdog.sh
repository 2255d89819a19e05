#!/usr/bin/env bash
# A close request ends the program within 2 s whatever its user interface thread does.
# Here the X server stops answering (SIGSTOP), so the program's own close cannot finish:
# SIGTERM and SIGINT still end the show, the options dialog and the preview, by that
# signal, without a core dump and with the stored option kept.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 800x600
e2e_stored_setting 1
ulimit -c unlimited
cd "$E2E_TMP"

e2e_start xmessage -name chronivex-preview-host -geometry 120x90+40+30 "preview host"
host=$(e2e_wait_window chronivex-preview-host 10)

# hung_close SIGNAL MODE...: starts the mode, stops the X server, sends the signal and
# measures how long the program takes to end.
hung_close() {
    local signal=$1 window
    shift
    e2e_start "$CHRONIVEX" "$@"
    local pid=$E2E_PID
    case $1 in
        /S) window="Screen Saver Main Form" ;;
        /C) window="Chronivex Optionen" ;;
        /P) window= ;;
    esac
    [ -z "$window" ] || e2e_wait_window "$window" 15 >/dev/null
    sleep 1
    kill -STOP "$E2E_XVFB_PID"
    local start=$(date +%s%N)
    kill "-$signal" "$pid"
    local i
    for i in $(seq 40); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    local took_ms=$((($(date +%s%N) - start) / 1000000))
    kill -CONT "$E2E_XVFB_PID"
    e2e_wait_exit "$pid" 5
    echo "$* with the X server stopped, SIG$signal: status $E2E_STATUS after $took_ms ms"
    [ "$took_ms" -lt 2000 ] || e2e_fail "$*: SIG$signal took $took_ms ms"
    [ "$E2E_STATUS" -eq $((128 + $(kill -l "$signal"))) ] || e2e_fail "$*: SIG$signal gave status $E2E_STATUS"
    ! ls "$E2E_TMP"/core* >/dev/null 2>&1 || e2e_fail "$*: core dump"
    cmp -s "$E2E_SETTINGS" "$E2E_TMP/stored.ini" || e2e_fail "$*: the stored option changed"
}

hung_close TERM /S
hung_close INT /S
hung_close TERM /C
hung_close TERM /P "$host"
echo "PASS"
