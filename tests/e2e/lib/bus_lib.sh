# Private D-Bus buses for the tests of the idle starter, sourced after lib.sh:
#
#   bus_start session                 # a bus; exports DBUS_SESSION_BUS_ADDRESS
#   bus_start system                  # another, given as DBUS_SYSTEM_BUS_ADDRESS
#   logind_start                      # the logind stand-in on the "system" bus
#   logind_call Session.Lock          # one of its methods, on its session or Manager
#
# Each bus and stand-in goes with the test (lib.sh's clean-up, or SIGTERM as its parent
# dies).
BUS_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)

# bus_start session|system: a bus of the test's own, exported as that bus's address.
bus_start() {
    local file=$E2E_TMP/bus-$1 i
    setpriv --pdeathsig TERM dbus-daemon --session --nofork --print-address=3 3>"$file" 2>"$file.log" &
    E2E_PIDS+=($!)
    for i in $(seq 100); do
        [ -s "$file" ] && break
        sleep 0.1
    done
    [ -s "$file" ] || e2e_fail "dbus-daemon did not start: $(cat "$file.log")"
    case "$1" in
    session) export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$file") ;;
    system) export DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$file") ;;
    esac
}

# bus_wait_line FILE LINE SECONDS WHAT: waits until FILE holds a line starting with LINE.
bus_wait_line() {
    local i
    for i in $(seq $(($3 * 10))); do
        grep -q "^$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "$4: no \"$2\" within $3 s: $(cat "$1" 2>/dev/null)"
}

# logind_start: the logind stand-in (tools/logind_standin.py) on the system bus, session c1.
logind_start() {
    setpriv --pdeathsig TERM /usr/bin/python3 "$BUS_TOOLS/logind_standin.py" >"$E2E_TMP/logind" 2>&1 &
    E2E_PIDS+=($!)
    bus_wait_line "$E2E_TMP/logind" ready 10 "the logind stand-in"
    export XDG_SESSION_ID=c1
}

# logind_call Manager.METHOD|Session.METHOD [ARGS...]: calls the stand-in.
logind_call() {
    local path=/org/freedesktop/login1
    [ "${1%%.*}" = Manager ] || path=/org/freedesktop/login1/session/c1
    gdbus call --address "$DBUS_SYSTEM_BUS_ADDRESS" --dest org.freedesktop.login1 --object-path "$path" \
        --method "org.freedesktop.login1.$1" "${@:2}" >/dev/null || e2e_fail "the logind stand-in's $1 failed"
}

# player_start PATH: a video player that holds Inhibit on org.freedesktop.ScreenSaver's
# object PATH (tools/player_inhibit.py); its pid in PLAYER.
player_start() {
    /usr/bin/python3 "$BUS_TOOLS/player_inhibit.py" "$1" >"$E2E_TMP/player" 2>&1 &
    PLAYER=$!
    E2E_PIDS+=("$PLAYER")
    bus_wait_line "$E2E_TMP/player" inhibited 10 "the player on $1"
}
