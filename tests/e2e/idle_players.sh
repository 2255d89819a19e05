#!/usr/bin/env bash
# What keeps an X11 session without a desktop awake, and what ends a show, for
# `chronivex --idle 2` under Xvfb with a session bus of its own and the logind stand-in on
# a second bus given as the system's. A player that holds org.freedesktop.ScreenSaver's
# Inhibit, which the starter owns here, on either object path, holds the show until its
# UnInhibit or its exit; systemd-inhibit --what=idle and the real xdg-screensaver's
# suspend hold it until they let go. logind's Lock ends a running show within 2 s, and so
# does PrepareForSleep(true); no show starts while LockedHint is true; after the unlock,
# input and an idle period start one again.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/idle_lib.sh"
source "$(dirname "$0")/lib/bus_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

e2e_start_xvfb 800x600
bus_start session
bus_start system
logind_start
xset s 600

# held WHAT: no show for 5 s, two idle periods and more.
held() { idle_expect_no_show 5 "$1"; }
# released WHAT: a show within 4 s (the starter asks again every 2 s).
released() { idle_wait_show 4 "$1"; }
# next_idle: a key that ends any show, and the idle period after it starts no show yet.
next_idle() {
    [ -z "${show:-}" ] || e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
    xdotool key x
    [ -z "${show:-}" ] || idle_wait_ended "$show" 5 "the key x"
    show=
}

idle_start 2
for i in $(seq 50); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.ScreenSaver 2>/dev/null | grep -q true && break
    sleep 0.1
done
[ "$(gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /ScreenSaver \
    --method org.freedesktop.ScreenSaver.GetActive)" = "(false,)" ] \
    || e2e_fail "org.freedesktop.ScreenSaver is not the starter's, or says active without a show"
show=$(idle_wait_show 5 "the first idle period")
[ "$(gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /org/freedesktop/ScreenSaver \
    --method org.freedesktop.ScreenSaver.GetActive)" = "(true,)" ] || e2e_fail "GetActive is false under the show"

# A player on each path: held while it plays, released by its exit or its UnInhibit.
next_idle
player_start /org/freedesktop/ScreenSaver
held "a player's Inhibit on /org/freedesktop/ScreenSaver"
kill -TERM "$PLAYER"
show=$(released "the player's exit")
next_idle
player_start /ScreenSaver
held "a player's Inhibit on /ScreenSaver"
kill -USR1 "$PLAYER"
bus_wait_line "$E2E_TMP/player" released 5 "the player's UnInhibit"
show=$(released "the player's UnInhibit")
kill -TERM "$PLAYER"
# A one-shot call's inhibit goes with its connection, at once.
next_idle
gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /ScreenSaver \
    --method org.freedesktop.ScreenSaver.Inhibit gdbus test >/dev/null
show=$(idle_wait_show 5 "the idle period after a one-shot Inhibit")

# logind's idle inhibitor, as systemd-inhibit takes it.
next_idle
systemd-inhibit --what=idle --who=test --why=film sleep 6 &
E2E_PIDS+=($!)
held "systemd-inhibit --what=idle"
show=$(idle_wait_show 5 "systemd-inhibit's end")

# The real xdg-screensaver on a session without a desktop: xset s off, then back.
next_idle
"$X11_WINDOW" 100x100 >"$E2E_TMP/window" 2>&1 &
E2E_PIDS+=($!)
bus_wait_line "$E2E_TMP/window" 0x 5 "the player's window"
window=$(head -n 1 "$E2E_TMP/window")
xdg-screensaver suspend "$window" || e2e_fail "xdg-screensaver suspend failed"
[ "$(xdg-screensaver status)" = disabled ] || e2e_fail "xdg-screensaver did not turn the X server's saver off"
held "xdg-screensaver suspend"
xdg-screensaver resume "$window" || e2e_fail "xdg-screensaver resume failed"
show=$(released "xdg-screensaver resume")

# A lock ends the show within 2 s; none starts while LockedHint holds; after the unlock,
# input and an idle period start one.
logind_call Session.SetLockedHint true
logind_call Session.Lock
idle_wait_ended "$show" 2 "logind's Lock"
show=
xdotool key shift
held "LockedHint"
logind_call Session.SetLockedHint false
logind_call Session.Unlock
xdotool key shift
show=$(idle_wait_show 5 "the idle period after the unlock")

# The system's sleep ends the show; after the wake, input and an idle period start one.
logind_call Manager.Suspend false
idle_wait_ended "$show" 2 "PrepareForSleep(true)"
show=
xdotool key shift
show=$(idle_wait_show 5 "the idle period after the wake")

kill -TERM "$IDLE_PID"
e2e_wait_exit "$IDLE_PID" 3
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM: the starter exited with $E2E_STATUS"
[ ! -s "$E2E_TMP/stderr-$IDLE_PID" ] || e2e_fail "the starter wrote: $(cat "$E2E_TMP/stderr-$IDLE_PID")"
echo "PASS"
