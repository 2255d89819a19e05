# Helpers of the tests on GNOME's compositor; source it instead of lib.sh.
#
#   source "$(dirname "$0")/lib/gnome_lib.sh"
#   gn_start_mutter                   # a session bus, mutter headless on a 1024x768 monitor
#   gn_input key 0x78                 # input through mutter's remote desktop
#   gn_start_session 8                # a gnome-session that inhibits idle
#
# mutter runs as the test's user (root in CI, which it accepts) on a session bus of the
# test's own, with lib.sh's private XDG_RUNTIME_DIR, where its Wayland socket appears. It
# offers no Wayland idle protocol; its idle monitor is on the bus. No screenshots here
# (they need PipeWire): a test reads the show from its trace and its processes. On exit the
# input, mutter and the bus are stopped before lib.sh's clean-up; should the test itself be
# killed, they get SIGTERM as their parent dies.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap 'gn_stop; e2e_cleanup' EXIT

MUTTER_INPUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)/mutter_input.py
# gnome-session as far as the idle starter asks it (tests/support/fake_gnome_session.cpp).
FAKE_GNOME_SESSION=$E2E_BUILD_DIR/tests/fake-gnome-session
GN=$E2E_TMP/gnome
GN_BUS_PID=
GN_MUTTER_PID=

# gn_on_bus NAME: whether a program owns NAME on the session bus.
gn_on_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# gn_start_mutter: starts a session bus and mutter on it, headless with one 1024x768
# monitor and no Xwayland; waits until its idle monitor is on the bus and its socket is
# there, and exports DBUS_SESSION_BUS_ADDRESS and WAYLAND_DISPLAY. DISPLAY is unset.
gn_start_mutter() {
    mkdir -p "$GN"
    setpriv --pdeathsig TERM dbus-daemon --session --nofork --print-address=3 3>"$GN/bus" 2>"$GN/bus.log" &
    GN_BUS_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$GN/bus" ] && break
        sleep 0.1
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$GN/bus")
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || e2e_fail "dbus-daemon did not start: $(cat "$GN/bus.log")"
    export DBUS_SESSION_BUS_ADDRESS
    unset DISPLAY
    setpriv --pdeathsig TERM mutter --headless --wayland --no-x11 --wayland-display=chronivex-gnome \
        --virtual-monitor 1024x768 >"$GN/mutter.log" 2>&1 &
    GN_MUTTER_PID=$!
    for i in $(seq 300); do
        kill -0 "$GN_MUTTER_PID" 2>/dev/null || e2e_fail "mutter ended at its start: $(tail -n 20 "$GN/mutter.log")"
        if [ -S "$XDG_RUNTIME_DIR/chronivex-gnome" ] && gn_on_bus org.gnome.Mutter.IdleMonitor; then
            export WAYLAND_DISPLAY=chronivex-gnome
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "mutter did not start within 30 s: $(tail -n 20 "$GN/mutter.log")"
}

# gn_start_session FLAGS: a stand-in for gnome-session on the bus that holds FLAGS
# inhibited (8: idle), once it is there; its pid in GN_SESSION. Killing it takes it off
# the bus.
gn_start_session() {
    e2e_start "$FAKE_GNOME_SESSION" "$1" >/dev/null
    GN_SESSION=$E2E_PID
    local i
    for i in $(seq 100); do
        gn_on_bus org.gnome.SessionManager && return 0
        sleep 0.1
    done
    e2e_fail "fake-gnome-session is not on the bus after 10 s: $(cat "$E2E_TMP/stderr-$GN_SESSION")"
}

# gn_stop_mutter: ends mutter, as when the GNOME session ends.
gn_stop_mutter() {
    [ -n "$GN_MUTTER_PID" ] || return 0
    kill -TERM "$GN_MUTTER_PID" 2>/dev/null || true
    wait "$GN_MUTTER_PID" 2>/dev/null || true
    GN_MUTTER_PID=
}

gn_stop() {
    if [ -n "${GN_INPUT_PID:-}" ]; then
        # The end of its commands ends the remote-desktop session.
        local commands=${GN_INPUT[1]}
        exec {commands}>&-
        wait "$GN_INPUT_PID" 2>/dev/null || true
        GN_INPUT_PID=
    fi
    gn_stop_mutter
    [ -n "$GN_BUS_PID" ] || return 0
    kill -TERM "$GN_BUS_PID" 2>/dev/null || true
    wait "$GN_BUS_PID" 2>/dev/null || true
    GN_BUS_PID=
}

# gn_input COMMAND: gives mutter_input.py a command (key KEYSYM) and returns once mutter
# has it. The first call starts the remote-desktop session, which stays until the test
# ends; it is input itself (a Shift), so start it before any show a key would end.
gn_input() {
    if [ -z "${GN_INPUT_PID:-}" ]; then
        coproc GN_INPUT { exec /usr/bin/python3 "$MUTTER_INPUT" 2>"$E2E_TMP/input.err"; }
        E2E_PIDS+=("$GN_INPUT_PID")
        gn_input_reply ready start
    fi
    [ $# -eq 0 ] && return 0
    echo "$*" >&"${GN_INPUT[1]}"
    gn_input_reply done "$*"
}

gn_input_reply() {
    local reply
    read -r -t 10 reply <&"${GN_INPUT[0]}" && [ "$reply" = "$1" ] \
        || e2e_fail "mutter_input.py $2: $(cat "$E2E_TMP/input.err")"
}
