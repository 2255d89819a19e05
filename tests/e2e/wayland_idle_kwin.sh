#!/usr/bin/env bash
# chronivex --idle 3 on kwin_wayland (KDE Plasma's compositor), which offers
# ext_idle_notifier_v1 and org_kde_kwin_idle: the checks of wayland_idle_sway
# (idle_session_checks), with keys through KWin's fake input and the show seen by its
# trace, since KWin's software compositing takes no screenshot.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/idle_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

# Linux key codes.
declare -A KEY_CODES=([x]=45 [c]=46)
session_key() { wl_kwin_keys "${KEY_CODES[$1]}"; }

# The show's timers run: it has loaded its form on the compositor.
session_show_seen() {
    local i
    for i in $(seq 150); do
        grep -q '^[0-9]* MEGATimer ' "$CHRONIVEX_TRACE" 2>/dev/null && return 0
        kill -0 "$1" 2>/dev/null || e2e_fail "the show $1 ended at its start"
        sleep 0.1
    done
    e2e_fail "the show $1 ran no timer within 15 s"
}

session_inhibitor() {
    wl_idle_inhibitor
    INHIBITOR=$WL_INHIBITOR
}

wl_start_kwin
idle_session_checks
echo "PASS"
