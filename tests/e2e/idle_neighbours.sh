#!/usr/bin/env bash
# The idle starter beside the rest of an X11 session, under Xvfb: the show it starts
# leaves the pointer where it was; a second starter on the display stands aside, with one
# line, and the two never run two shows in ten idle periods; two `chronivex /S` started at
# one instant run one show. xscreensaver and mate-screensaver, run as a user: the starter
# says in one line that it stands aside and starts no show, locked or not, whether it
# began before the saver or after it; a show it runs when xscreensaver comes ends.
source "$(dirname "$0")/lib/daemon_lib.sh"
source "$(dirname "$0")/lib/idle_lib.sh"
source "$(dirname "$0")/lib/bus_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
SHOW="Screen Saver Main Form"

e2e_start_xvfb 800x600
bus_start session
e2e_home_ready

# shows: the shows that run, of any starter or user: their processes.
shows() { pgrep -f "^(/usr/bin/|$E2E_BUILD_DIR/)?chronivex /S" | grep -c . || true; }
# one_show_at_most WHAT: for a second, never two shows.
one_show_at_most() {
    local i
    for i in $(seq 10); do
        [ "$(shows)" -le 1 ] && [ "$(e2e_windows "$SHOW" | grep -c .)" -le 1 ] || e2e_fail "$1: two shows at once"
        sleep 0.1
    done
}
# The pointer stays where the user left it.
xdotool mousemove 13 17
idle_start 2
show=$(idle_wait_show 5 "the first idle period")
e2e_wait_window "$SHOW" 15 >/dev/null
sleep 1
[ "$(xdotool getmouselocation --shell | grep -E '^[XY]=' | tr '\n' ' ')" = "X=13 Y=17 " ] \
    || e2e_fail "the show moved the pointer: $(xdotool getmouselocation)"

# A second starter on the display stands aside; ten idle periods bring one show each.
first=$IDLE_PID
e2e_start "$CHRONIVEX" --idle 2
second=$E2E_PID
idle_stands_aside "$second" "another chronivex --idle"
for period in $(seq 10); do
    xdotool key x
    idle_wait_ended "$show" 5 "the key x in idle period $period"
    show=$(idle_wait_show 5 "idle period $period")
    e2e_wait_window "$SHOW" 15 >/dev/null
    one_show_at_most "idle period $period"
done
kill -TERM "$first" "$second"
e2e_wait_exit "$first" 3
e2e_wait_exit "$second" 3

# Two shows started at one instant: one plays, the other ends at once.
for round in 1 2 3; do
    "$CHRONIVEX" /S 2>/dev/null &
    a=$!
    "$CHRONIVEX" /S 2>/dev/null &
    b=$!
    E2E_PIDS+=("$a" "$b")
    e2e_wait_window "$SHOW" 15 >/dev/null
    one_show_at_most "two /S at one instant, round $round"
    sleep 1
    [ "$(shows)" -eq 1 ] || e2e_fail "two /S at one instant, round $round: $(shows) shows"
    kill -TERM "$a" "$b" 2>/dev/null || true
    wait "$a" "$b" 2>/dev/null || true
done

# xscreensaver comes while the starter's show runs: the show ends and none starts again,
# locked or not.
idle_start 2
show=$(idle_wait_show 5 "the idle period before xscreensaver")
e2e_start "$E2E_AS_USER" xscreensaver -no-splash
xscreensaver=$E2E_PID
for i in $(seq 100); do
    "$E2E_AS_USER" xscreensaver-command -time >/dev/null 2>&1 && break
    sleep 0.1
done
idle_wait_ended "$show" 5 "xscreensaver's start"
idle_stands_aside "$IDLE_PID" xscreensaver
xdotool key shift
idle_expect_no_show 5 "beside xscreensaver"
"$E2E_AS_USER" xscreensaver-command -lock >/dev/null 2>&1 || true
idle_expect_no_show 4 "beside xscreensaver's lock"
kill -TERM "$IDLE_PID"
e2e_wait_exit "$IDLE_PID" 3
# A starter that begins beside it says so at once and starts none either.
idle_start 2
idle_stands_aside "$IDLE_PID" xscreensaver
idle_expect_no_show 4 "a starter begun beside xscreensaver"
kill -TERM "$IDLE_PID"
e2e_wait_exit "$IDLE_PID" 3
# Locked, it refuses xscreensaver-command -exit.
kill -TERM "$xscreensaver"
e2e_wait_exit "$xscreensaver" 5

# mate-screensaver on the user's session bus: the user's starter stands aside from the
# start.
cat >"$E2E_HOME/session" <<'SCRIPT'
gsettings set org.mate.screensaver lock-enabled false
mate-screensaver --no-daemon >/dev/null 2>&1 &
for i in $(seq 100); do
    mate-screensaver-command --query >/dev/null 2>&1 && break
    sleep 0.1
done
exec chronivex --idle 2
SCRIPT
e2e_home_ready
e2e_start "$E2E_AS_USER" dbus-run-session -- sh "$E2E_HOME/session"
mate=$E2E_PID
idle_stands_aside "$mate" mate-screensaver
for i in $(seq 60); do
    [ "$(shows)" -eq 0 ] || e2e_fail "a show started beside mate-screensaver"
    sleep 0.1
done
echo "PASS"
