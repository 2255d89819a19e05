# Helpers of the tests on a real Wayland compositor; source it instead of lib.sh.
#
#   source "$(dirname "$0")/lib/wayland_lib.sh"
#   wl_start_sway                     # sway headless, one 1024x768 output; no DISPLAY
#   e2e_start "$CHRONIVEX" /S
#   wl_wait_windows "Screen Saver Main Form" 1 15
#   wl_keys c Right                   # keys through a virtual keyboard
#   wl_pointer to 222 134             # a virtual pointer that stays until the test ends
#   wl_screenshot "$E2E_TMP/shot.png"
#   wl_idle_inhibitor                 # a window that keeps the session from going idle
#
#   wl_start_kwin                     # kwin_wayland instead, one 1024x768 output
#   wl_kwin_keys 45                   # keys through its fake input (Linux key codes)
#
# sway refuses to run as root, so as root it runs as nobody, in a folder of its own under
# E2E_TMP (opened to nobody), with its own XDG_RUNTIME_DIR. The clients (the program,
# grim, wtype, swaymsg, swayidle) stay the test's user: they reach the compositor through
# the absolute path of its socket in WAYLAND_DISPLAY and keep lib.sh's private
# XDG_RUNTIME_DIR, which Qt accepts as theirs. Nothing of the build needs to be readable by
# nobody. kwin_wayland runs as the test's user. On exit the pointer and the compositor are
# stopped before lib.sh's clean-up; should the test itself be killed, the compositor gets
# SIGTERM as its parent dies.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap 'wl_stop_compositor; e2e_cleanup' EXIT

WAYLAND_POINTER=$E2E_BUILD_DIR/wayland-pointer
WAYLAND_IDLE_INHIBITOR=$E2E_BUILD_DIR/wayland-idle-inhibitor
KWIN_KEYS=$E2E_BUILD_DIR/kwin-keys
WL_SWAY=$E2E_TMP/sway
WL_KWIN=$E2E_TMP/kwin
# The compositor's pid, sway's or kwin_wayland's.
WL_COMPOSITOR_PID=
# The layout's size in pixels, for the pointer's absolute positions.
WL_LAYOUT=1024x768

# wl_start_sway: starts sway headless with software rendering and one 1024x768 output,
# borderless windows and no Xwayland; waits until it answers and exports WAYLAND_DISPLAY
# and SWAYSOCK. DISPLAY is unset: the clients see a Wayland session only.
wl_start_sway() {
    local as_user=(setpriv --pdeathsig TERM)
    mkdir -p "$WL_SWAY/home" "$WL_SWAY/runtime"
    chmod 700 "$WL_SWAY/runtime"
    printf 'output HEADLESS-1 resolution 1024x768\ndefault_border none\nxwayland disable\n' >"$WL_SWAY/config"
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$E2E_TMP" "$WL_SWAY"
        chmod 644 "$WL_SWAY/config"
        chown nobody:nogroup "$WL_SWAY/home" "$WL_SWAY/runtime"
        as_user+=(--reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${as_user[@]}" env -i HOME="$WL_SWAY/home" XDG_RUNTIME_DIR="$WL_SWAY/runtime" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman PATH=/usr/bin:/bin \
        sway -c "$WL_SWAY/config" >"$WL_SWAY/log" 2>&1 &
    WL_COMPOSITOR_PID=$!
    unset DISPLAY
    local i ipc display
    for i in $(seq 100); do
        kill -0 "$WL_COMPOSITOR_PID" 2>/dev/null || e2e_fail "sway ended at its start: $(tail -n 20 "$WL_SWAY/log")"
        ipc=$(compgen -G "$WL_SWAY/runtime/sway-ipc.*.sock" || true)
        display=$(compgen -G "$WL_SWAY/runtime/wayland-[0-9]" || true)
        if [ -n "$ipc" ] && [ -S "$display" ]; then
            export SWAYSOCK=$ipc WAYLAND_DISPLAY=$display
            swaymsg -t get_outputs 2>/dev/null | grep -q '"HEADLESS-1"' && return 0
        fi
        sleep 0.1
    done
    e2e_fail "sway did not start within 10 s: $(tail -n 20 "$WL_SWAY/log")"
}

# wl_start_kwin: starts kwin_wayland on a virtual 1024x768 output with software
# compositing, no lock screen and no Xwayland, taking fake input without asking; waits
# until its display accepts clients and exports WAYLAND_DISPLAY. DISPLAY is unset.
# The installed kwin_wayland carries a file capability that an unprivileged container
# refuses to exec; a copy has none, and keeps the name kwin_wayland, which KWin reads.
wl_start_kwin() {
    mkdir -p "$WL_KWIN/home" "$WL_KWIN/bin" "$WL_KWIN/runtime"
    chmod 700 "$WL_KWIN/runtime"
    cp /usr/bin/kwin_wayland "$WL_KWIN/bin/kwin_wayland"
    setpriv --pdeathsig TERM env -i HOME="$WL_KWIN/home" XDG_RUNTIME_DIR="$WL_KWIN/runtime" \
        KWIN_COMPOSE=Q KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 PATH=/usr/bin:/bin \
        "$WL_KWIN/bin/kwin_wayland" --virtual --width 1024 --height 768 --no-lockscreen \
        --socket wayland-kwin >"$WL_KWIN/log" 2>&1 &
    WL_COMPOSITOR_PID=$!
    unset DISPLAY
    local i
    for i in $(seq 150); do
        kill -0 "$WL_COMPOSITOR_PID" 2>/dev/null || e2e_fail "kwin_wayland ended at its start: $(tail -n 20 "$WL_KWIN/log")"
        if [ -S "$WL_KWIN/runtime/wayland-kwin" ]; then
            export WAYLAND_DISPLAY=$WL_KWIN/runtime/wayland-kwin
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "kwin_wayland did not start within 15 s: $(tail -n 20 "$WL_KWIN/log")"
}

# wl_kwin_keys KEYCODE...: types the keys (Linux key codes: KEY_X is 45) through
# kwin_wayland's fake input, which waits first as wl_keys does.
wl_kwin_keys() {
    "$KWIN_KEYS" "$@" 2>"$E2E_TMP/kwin-keys.err" || e2e_fail "kwin-keys $*: $(cat "$E2E_TMP/kwin-keys.err")"
}

wl_stop_compositor() {
    if [ -n "${WL_POINTER_PID:-}" ]; then
        # The end of its commands removes the pointer.
        local commands=${WL_POINTER[1]}
        exec {commands}>&-
        wait "$WL_POINTER_PID" 2>/dev/null || true
        WL_POINTER_PID=
    fi
    [ -n "$WL_COMPOSITOR_PID" ] || return 0
    kill -TERM "$WL_COMPOSITOR_PID" 2>/dev/null || true
    wait "$WL_COMPOSITOR_PID" 2>/dev/null || true
    WL_COMPOSITOR_PID=
}

# wl_windows TITLE: prints, for each window with exactly that title, the name of its
# output, whether it is full screen and its client's pid ("HEADLESS-1 1 4711"), a line
# each.
wl_windows() {
    swaymsg -t get_tree | jq -r --arg title "$1" '
        .nodes[] | .name as $output | .. | objects | select(.name? == $title and .pid?)
        | "\($output) \(.fullscreen_mode) \(.pid)"'
}

# wl_wait_windows TITLE COUNT SECONDS: waits until COUNT windows with that title are there.
wl_wait_windows() {
    local end=$((${EPOCHREALTIME/./} + $3 * 1000000))
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
        [ "$(wl_windows "$1" | wc -l)" -eq "$2" ] && return 0
        sleep 0.1
    done
    e2e_fail "not $2 windows titled \"$1\" within $3 s: $(wl_windows "$1")"
}

# wl_keys KEY...: types the keys (xkb names; MODIFIER+KEY for one held, as alt+c)
# through a new virtual keyboard. A keyboard's first keys are lost until the focused
# client has bound it, so each run waits first.
wl_keys() {
    local args=() key
    for key in "$@"; do
        if [[ "$key" == *+* ]]; then
            args+=(-M "${key%+*}" -k "${key#*+}" -m "${key%+*}" -s 100)
        else
            args+=(-k "$key" -s 100)
        fi
    done
    wtype -s 1000 "${args[@]}" 2>"$E2E_TMP/wtype.err" || e2e_fail "wtype $*: $(cat "$E2E_TMP/wtype.err")"
}

# wl_pointer COMMAND: gives wayland-pointer a command (to X Y, move DX DY, click,
# sleep SECONDS) and returns once the compositor has it. The first call creates the
# pointer; it stays until the test ends, as a new pointer loses its first events.
wl_pointer() {
    if [ -z "${WL_POINTER_PID:-}" ]; then
        coproc WL_POINTER { exec "$WAYLAND_POINTER" --layout "$WL_LAYOUT" 2>"$E2E_TMP/pointer.err"; }
        E2E_PIDS+=("$WL_POINTER_PID")
    fi
    echo "$*" >&"${WL_POINTER[1]}"
    local reply
    read -r -t 10 reply <&"${WL_POINTER[0]}" && [ "$reply" = "done" ] \
        || e2e_fail "wayland-pointer $*: $(cat "$E2E_TMP/pointer.err")"
}

# wl_idle_inhibitor: a window with an idle inhibitor on it, as a playing video's, which
# stays until killed; returns once the compositor has it; its pid in WL_INHIBITOR.
wl_idle_inhibitor() {
    coproc WL_INHIBIT { exec "$WAYLAND_IDLE_INHIBITOR" 2>"$E2E_TMP/inhibitor.err"; }
    WL_INHIBITOR=$WL_INHIBIT_PID
    E2E_PIDS+=("$WL_INHIBITOR")
    local reply
    read -r -t 10 reply <&"${WL_INHIBIT[0]}" && [ "$reply" = inhibiting ] \
        || e2e_fail "wayland-idle-inhibitor: $(cat "$E2E_TMP/inhibitor.err")"
}

# wl_screenshot FILE: the whole layout of outputs as a picture.
wl_screenshot() {
    grim "$1" 2>"$E2E_TMP/grim.err" || e2e_fail "grim: $(cat "$E2E_TMP/grim.err")"
}
