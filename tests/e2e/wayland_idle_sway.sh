#!/usr/bin/env bash
# chronivex --idle 3 in a sway session, which offers org_kde_kwin_idle: the show starts
# after 3 s without input, full screen; a key that does not end it leaves it alone
# through the next idle period; x ends it and the next starts 3 s later; never two shows;
# SIGTERM ends the starter and its show; a video player's idle inhibitor (a window of
# wayland-idle-inhibitor) holds the show back until it goes (idle_session_checks). A
# second starter in the session stands aside with one line.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/idle_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

session_key() { wl_keys "$1"; }

session_show_seen() {
    wl_wait_windows "Screen Saver Main Form" 1 15
    [ "$(wl_windows "Screen Saver Main Form")" = "HEADLESS-1 1 $1" ] \
        || e2e_fail "the show $1 is not full screen on the output: $(wl_windows "Screen Saver Main Form")"
}

session_inhibitor() {
    wl_idle_inhibitor
    INHIBITOR=$WL_INHIBITOR
}

wl_start_sway
idle_session_checks

idle_start 3
# The second starts once the first holds the session's lock.
held=
for i in $(seq 50); do
    for lock in "$XDG_RUNTIME_DIR"/chronivex-idle-socket-*.lock; do
        [ -e "$lock" ] && ! flock -n "$lock" true && held=$lock
    done
    [ -z "$held" ] || break
    sleep 0.1
done
[ -n "$held" ] || e2e_fail "the starter holds no lock in $XDG_RUNTIME_DIR: $(ls "$XDG_RUNTIME_DIR")"
e2e_start "$CHRONIVEX" --idle 3
second=$E2E_PID
idle_stands_aside "$second" "another chronivex --idle"
idle_wait_show 6 "the first starter's idle period beside the second" >/dev/null
[ -z "$(pgrep -P "$second")" ] || e2e_fail "the second starter started a show"
kill -TERM "$IDLE_PID" "$second"
e2e_wait_exit "$IDLE_PID" 3
e2e_wait_exit "$second" 3
echo "PASS"
