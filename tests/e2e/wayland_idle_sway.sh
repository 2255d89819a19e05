#!/usr/bin/env bash
# chronivex --idle 3 in a sway session, which offers org_kde_kwin_idle: the show starts
# after 3 s without input, full screen; a key that does not end it leaves it alone
# through the next idle period; x ends it and the next starts 3 s later; never two shows;
# SIGTERM ends the starter and its show; a video player's idle inhibitor (a window of
# wayland-idle-inhibitor) holds the show back until it goes (idle_session_checks).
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
echo "PASS"
