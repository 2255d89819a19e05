#!/usr/bin/env bash
# Odd monitors of an X display without a window manager, under /S. A monitor deleted while
# the show plays (xrandr --delmonitor), two monitors and three: the deleted monitor's mirror
# goes, the show keeps the primary with its stage, and a key ends it with status 0 (X gave
# the keyboard to no window when the mirror that held it went, and no key or click ended
# the show). A monitor of 32767 x 32767 beside the screen, and as the primary: the show's
# window and its mirror there cover its middle part of 8K's size, as in a daemon's window,
# and the peak memory stays at an 8K window's (it was 4.2 GB).
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/show_regions.sh"

export XDG_CONFIG_HOME=$E2E_TMP/config

# show_windows: the geometries of the show's windows, sorted, one a line.
show_windows() {
    local win
    for win in $(e2e_windows "Screen Saver Main Form"); do
        e2e_geometry "$win"
    done | sort
}

# expect_windows GEOMETRIES WHAT: within 5 s the show's windows have exactly these geometries.
expect_windows() {
    local i
    for i in $(seq 50); do
        [ "$(show_windows)" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "$2: the show's windows are $(show_windows | tr '\n' ','), not $(tr '\n' ',' <<<"$1")"
}

# Each case: the screen, the monitors (the primary marked *, the one holding Xvfb's output
# named first), the monitor deleted, the windows before and after.
cases=(
    "2048x768|*b:1024+0 a:0+0|a|0 0 1024 768
1024 0 1024 768|1024 0 1024 768"
    "3072x768|*b:1024+0 a:0+0 c:2048+0|a|0 0 1024 768
1024 0 1024 768
2048 0 1024 768|1024 0 1024 768
2048 0 1024 768"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -d '' screen monitors deleted before after <<<"$entry" || true
    after=${after%$'\n'}
    [ -z "$E2E_XVFB_PID" ] || E2E_PIDS+=("$E2E_XVFB_PID")
    e2e_start_xvfb "$screen"
    output=screen
    for monitor in $monitors; do
        name=${monitor%%:*}
        xrandr --setmonitor "$name" "1024/270x768/203+${monitor#*:}" "$output" >/dev/null
        output=none
    done
    e2e_start "$CHRONIVEX" /S
    expect_windows "$before" "$screen before"
    sleep 1
    xrandr --delmonitor "${deleted}" >/dev/null
    expect_windows "$after" "$screen without monitor $deleted"
    sleep 1
    e2e_screenshot "$E2E_TMP/shot.png"
    expect_centred "$(region_cut "$E2E_TMP/shot.png" 1024x768+1024+0)" 1024 768
    # The pointer where the monitor was: the key goes to the window that has the keyboard.
    xdotool mousemove 5 700 key x
    e2e_wait_exit "$E2E_PID" 3
    echo "$screen, monitor $deleted deleted: the show keeps the primary, a key ends it"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$screen: a key ended the show with $E2E_STATUS"
    [ ! -s "$E2E_TMP/stderr-$E2E_PID" ] || e2e_fail "$screen: stderr: $(head -c 500 "$E2E_TMP/stderr-$E2E_PID")"
done

# A huge monitor beside the screen, then as the primary.
for primary in huge small; do
    E2E_PIDS+=("$E2E_XVFB_PID")
    e2e_start_xvfb 1024x768
    mark_small= mark_huge=
    [ "$primary" = huge ] && mark_huge='*' || mark_small='*'
    xrandr --setmonitor "${mark_small}small" 1024/270x768/203+0+0 screen >/dev/null
    xrandr --setmonitor "${mark_huge}huge" 32767/8000x32767/8000+1024+0 none >/dev/null
    e2e_start "$CHRONIVEX" /S
    # The huge monitor's middle, 7680 x 4320 about its centre.
    expect_windows "0 0 1024 768
13568 14224 7680 4320" "the primary $primary"
    sleep 3
    peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$E2E_PID/status")
    echo "the primary $primary, a 32767x32767 monitor: peak $peak_kib KiB"
    [ "$peak_kib" -lt 400000 ] || e2e_fail "the primary $primary: peak $peak_kib KiB"
    xdotool key x
    e2e_wait_exit "$E2E_PID" 3
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "the primary $primary: a key ended the show with $E2E_STATUS"
done
echo "PASS"
