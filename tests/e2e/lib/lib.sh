# Shared helpers of the real-window tests. Source it from a test script:
#
#   source "$(dirname "$0")/lib/lib.sh"
#   e2e_start_xvfb 1024x768          # private X server; sets DISPLAY
#   e2e_start "$CHRONIVEX" /S        # background program; pid in E2E_PID
#   win=$(e2e_wait_window "Screen Saver Main Form" 10)
#   e2e_screenshot "$E2E_TMP/shot.png"
#   e2e_wait_exit "$E2E_PID" 5       # its exit status in E2E_STATUS
#
# Every wait has a bound and fails the test when it runs out. On exit the started
# programs and the X server are killed and E2E_TMP is removed.
#
# CHRONIVEX_BUILD_DIR is the build folder (ctest sets it); CHRONIVEX and CHRONIVEX_SNAP
# are the programs in it, X11_WINDOW the tests' window maker (tests/support/x11_window.cpp),
# X11_CLOSE what asks a window to close as a window manager does (tests/support/x11_close.cpp).

set -euo pipefail

E2E_BUILD_DIR=${CHRONIVEX_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/build}
CHRONIVEX=$E2E_BUILD_DIR/chronivex
CHRONIVEX_SNAP=$E2E_BUILD_DIR/chronivex-snap
X11_WINDOW=$E2E_BUILD_DIR/tests/x11-window
X11_CLOSE=$E2E_BUILD_DIR/tests/x11-close
E2E_TMP=$(mktemp -d)
E2E_PIDS=()
# Qt warns on stderr without one; a private one keeps the programs' stderr their own.
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E_XVFB_PID=
# The program prefers a Wayland session's display to Xvfb's; a test names one when it wants it.
unset WAYLAND_DISPLAY

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if [ -n "$E2E_XVFB_PID" ]; then
        kill -TERM "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# e2e_fail MESSAGE: ends the test as failed, with what each started program wrote on
# stderr and whether it still runs, so a failure seen only once can be read afterwards.
e2e_fail() {
    echo "FAIL: $*" >&2
    local pid state
    for pid in "${E2E_PIDS[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            state=running
        else
            state="ended with $(wait "$pid" 2>/dev/null; echo $?)"
        fi
        echo "--- program $pid ($state), stderr:" >&2
        cat "$E2E_TMP/stderr-$pid" >&2 2>/dev/null || true
    done
    exit 1
}

# e2e_start_xvfb WxH [-terminate|-noreset [XVFB_ARGS...]]: starts an X server on a free
# display (Xvfb picks it), local connections only, with a screen 0 of 24-bit colour and any
# further screens XVFB_ARGS give, and waits until it answers. It does not reset when its
# last client leaves: a program started just after another ended would find it refusing
# connections. With -terminate it ends instead, as some display managers' servers do, and
# only its start is awaited (a client that asked whether it answers would end it).
e2e_start_xvfb() {
    local fifo=$E2E_TMP/displayfd
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp "${2:--noreset}" -screen 0 "${1}x24" "${@:3}" 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    local display
    read -r -t 10 display <"$fifo" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=:$display
    [ "${2:-}" != -terminate ] || return 0
    local i
    for i in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    e2e_fail "Xvfb on $DISPLAY does not answer"
}

# e2e_install PREFIX: cmake --install of the build into PREFIX, with copies of the records
# it writes in the build folder (install_manifest.txt, install_folders.txt) in E2E_TMP. One
# test installs at a time, so that each copy is of its own install.
e2e_install() {
    flock "$E2E_BUILD_DIR/.e2e-install-lock" sh -c \
        'cmake --install "$1" --prefix "$2" && cp "$1/install_manifest.txt" "$1/install_folders.txt" "$3/"' \
        sh "$E2E_BUILD_DIR" "$1" "$E2E_TMP" >"$E2E_TMP/install.log" 2>&1 \
        || e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
}

# e2e_stored_setting VIDEO: a private settings folder (XDG_CONFIG_HOME) whose settings file
# holds Video=VIDEO, its path in E2E_SETTINGS, and a copy of it in $E2E_TMP/stored.ini to
# show later that nothing changed it.
e2e_stored_setting() {
    export XDG_CONFIG_HOME=$E2E_TMP/config
    E2E_SETTINGS=$XDG_CONFIG_HOME/Tavorin/Tavorin.ini
    mkdir -p "$(dirname "$E2E_SETTINGS")"
    printf '[ScreenSaver]\nVideo=%s\n' "$1" >"$E2E_SETTINGS"
    cp "$E2E_SETTINGS" "$E2E_TMP/stored.ini"
}

# e2e_start PROGRAM ARGS...: starts a program in the background; its pid in E2E_PID,
# its stderr in $E2E_TMP/stderr-<pid>.
e2e_start() {
    # The child names its stderr file by its own pid, which exec keeps, so the file is in
    # place before the program writes to it.
    E2E_STDERR_DIR=$E2E_TMP bash -c 'exec "$@" 2>"$E2E_STDERR_DIR/stderr-$$"' e2e_start "$@" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# e2e_windows TITLE: prints the ids of the mapped windows with exactly that title.
e2e_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# e2e_wait_window TITLE SECONDS: prints the id of the first window with that title.
e2e_wait_window() {
    local i ids
    for i in $(seq $(($2 * 10))); do
        ids=$(e2e_windows "$1")
        if [ -n "$ids" ]; then
            echo "$ids" | head -n 1
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no window titled \"$1\" within $2 s"
}

# e2e_start_host NAME GEOMETRY [XMESSAGE OPTION...]: a foreign window, as a daemon's or a
# settings program's, for the show to draw in; its id in E2E_HOST.
e2e_start_host() {
    e2e_start xmessage "${@:3}" -name "$1" -geometry "$2" "host"
    E2E_HOST=$(e2e_wait_window "$1" 10)
}

# e2e_show_in HOST: prints the geometry of our show window inside the host, once it is there.
e2e_show_in() {
    local i line
    for i in $(seq 150); do
        line=$(xwininfo -id "$1" -children | grep '"Screen Saver Main Form"' || true)
        if [ -n "$line" ]; then
            awk '{ print $(NF-1) }' <<<"$line"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the show did not appear in host $1"
}

# e2e_geometry WINDOW: prints "X Y WIDTH HEIGHT" of the window's client area on the screen.
e2e_geometry() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Width: *//p' <<<"$info")" "$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# e2e_expect_geometry WINDOW X Y WIDTH HEIGHT WHAT: the window's client area lies at X,Y on
# the screen and has that size; WHAT names the window in the failure.
e2e_expect_geometry() {
    local x y width height
    read -r x y width height <<<"$(e2e_geometry "$1")"
    [ "$x $y $width $height" = "$2 $3 $4 $5" ] \
        || e2e_fail "$6 lies at $x,$y with ${width}x$height, not at $2,$3 with $4x$5"
}

# e2e_wait_exit PID SECONDS: waits for a started program to end; its status in E2E_STATUS.
e2e_wait_exit() {
    local i
    for i in $(seq $(($2 * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            E2E_STATUS=0
            wait "$1" || E2E_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "process $1 still runs after $2 s"
}

# process_age PID: seconds since the process started, to the clock tick.
process_age() {
    awk -v hz="$(getconf CLK_TCK)" -v up="$(cut -d' ' -f1 /proc/uptime)" \
        '{ printf "%.2f\n", up - $22 / hz }' "/proc/$1/stat"
}

# e2e_still_running WHAT: fails if the started program (E2E_PID) has ended half a second
# after WHAT.
e2e_still_running() {
    sleep 0.5
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$1 ended the show"
}

# e2e_ended_at_once WHAT: fails unless the started program ends within 2 s with status 0.
e2e_ended_at_once() {
    e2e_wait_exit "$E2E_PID" 2
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$1: the show exited with $E2E_STATUS"
}

# e2e_counted_moves_end BARE_X BARE_Y PIC_X PIC_Y STEP: the started show counts no move
# over the bare stage background at BARE (twelve, STEP screen pixels apart), keeps running
# after three moves over Picture1 at PIC (2 * STEP apart) and ends at the fourth.
e2e_counted_moves_end() {
    local i
    for i in $(seq 12); do
        xdotool mousemove $(($1 + $5 * (i % 4))) $(($2 + $5 * (i / 4)))
        sleep 0.05
    done
    e2e_still_running "moves over the bare stage background"
    for i in 1 2 3; do
        xdotool mousemove $(($3 + 2 * $5 * i)) $(($4 + 2 * $5 * i))
        sleep 0.05
    done
    e2e_still_running "three moves over Picture1"
    xdotool mousemove "$3" "$4"
    e2e_ended_at_once "the fourth move over Picture1"
}

# e2e_screenshot FILE: the whole screen as a picture.
e2e_screenshot() {
    import -window root "$1"
}

# x11_window DISPLAY WxH [--input-only]: a window of the tests' own (X11_WINDOW) on that
# display, which stays until the test ends; its id in E2E_HOST.
x11_window() {
    # Emptied first: an earlier window's id must not pass for this one's.
    : >"$E2E_TMP/window-id"
    DISPLAY=$1 "$X11_WINDOW" "${@:2}" >"$E2E_TMP/window-id" &
    E2E_PIDS+=($!)
    local i
    for i in $(seq 50); do
        E2E_HOST=$(cat "$E2E_TMP/window-id")
        [ -n "$E2E_HOST" ] && return 0
        sleep 0.1
    done
    e2e_fail "x11-window made no window on $1"
}
