#!/usr/bin/env bash
# mate-screensaver, run as a user with Chronivex chosen as its one saver, finds the
# installed entry applications/screensavers/chronivex.desktop, runs the hack from
# /usr/libexec/xscreensaver with --root, and the hack draws the stage: the screen matches
# chronivex-snap --tour's frame of that moment (at most 2 % of the pixels differ by more
# than 10 %). The options' menu entry is no saver.
source "$(dirname "$0")/lib/daemon_lib.sh"

entry=/usr/share/applications/screensavers/chronivex.desktop
grep -qx 'Exec=/usr/libexec/xscreensaver/chronivex --root' "$entry" || e2e_fail "the saver entry: $(cat "$entry")"
[ "$(readlink -f /usr/libexec/xscreensaver/chronivex)" = /usr/bin/chronivex ] \
    || e2e_fail "the hack is no link to /usr/bin/chronivex"
! grep -q 'Screensaver' /usr/share/applications/chronivex.desktop || e2e_fail "the options' entry is listed as a saver"

e2e_start_xvfb 800x600
cat >"$E2E_HOME/session" <<'SCRIPT'
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-chronivex']"
gsettings set org.mate.screensaver lock-enabled false
mate-screensaver --no-daemon --debug &
for i in $(seq 100); do
    mate-screensaver-command --query >/dev/null 2>&1 && break
    sleep 0.1
done
mate-screensaver-command --activate
wait
SCRIPT
e2e_home_ready
e2e_start "$E2E_AS_USER" dbus-run-session -- sh "$E2E_HOME/session"
hack=$(e2e_wait_hack 30)
[ "$(tr '\0' ' ' <"/proc/$hack/cmdline")" = "/usr/libexec/xscreensaver/chronivex --root " ] \
    || e2e_fail "mate-screensaver ran: $(tr '\0' ' ' <"/proc/$hack/cmdline")"

e2e_sleep_until "$hack" 8
e2e_screenshot "$E2E_TMP/shot.png"
snap_around "$E2E_TMP/snap" 8 --tour
read -r count frame <<<"$(best_match "$E2E_TMP/shot.png" "$E2E_TMP/snap")"
echo "the stage at 8 s: $count pixels differ from the renderer's $frame"
[ "$count" -le $((800 * 600 / 50)) ] || e2e_fail "the screen is not the stage: $count pixels differ"
echo "PASS"
