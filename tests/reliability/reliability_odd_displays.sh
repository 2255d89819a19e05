#!/usr/bin/env bash
# Displays and windows the program cannot draw on: a screen of 8-bit colour, a screen of
# 24-bit DirectColor, a screen number the display lacks (too large for a number too, or one
# that wraps or goes negative as the X library reads it), a daemon's window on another screen
# of the display, an input-only window. Each gives one line on stderr and status 1 at once: no
# window of the program's, no stream of Qt's warnings. A QT_SCALE_FACTOR the program cannot be
# drawn at is ignored with one line, and the show draws its whole stage centred at 1.
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/show_regions.sh"

# Screen 0 of true colour, screen 1 of 8-bit colour with a palette.
e2e_start_xvfb 1024x768 -noreset -screen 1 800x600x8
export XDG_CONFIG_HOME=$E2E_TMP/config
screen0=$DISPLAY
screen1=$DISPLAY.1

x11_window "$screen1" 640x480
other_screen=$E2E_HOST
x11_window "$screen0" 640x480 --input-only
input_only=$E2E_HOST

eight_bits="the X display's screen has 8-bit colour; the program draws on true colour of 15 bits or more only"
on_screen_1="names a window on screen 1 of the X display; the program draws on screen 0, the one DISPLAY names"
input_only_line="names an input-only window, which nothing can be drawn in"
# Each case: DISPLAY, the environment and arguments, the one line expected.
cases=(
    "$screen1|-|/S|$eight_bits"
    "$screen1|-|/C|$eight_bits"
    "$screen0|XSCREENSAVER_WINDOW=$other_screen|/S|XSCREENSAVER_WINDOW=\"$other_screen\" $on_screen_1"
    "$screen0|-|--window-id $other_screen|-window-id=\"$other_screen\" $on_screen_1"
    "$screen0|XSCREENSAVER_WINDOW=$input_only|--root|XSCREENSAVER_WINDOW=\"$input_only\" $input_only_line"
    "$screen0|-|--window-id $input_only|-window-id=\"$input_only\" $input_only_line"
    "$screen0.2|-|/S|the X display has no screen 2"
    "$screen0.99999999999|-|/C|the X display has no screen 99999999999"
    "$screen0.-1|-|/S|the X display has no screen -1"
    "$screen0.-2147483648|-|/C|the X display has no screen -2147483648"
    "$screen0.2147483648|-|/P 123|the X display has no screen 2147483648"
    "$screen0.4294967295|-|--root|the X display has no screen 4294967295"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r display environment arguments expected <<<"$entry"
    status=0
    # shellcheck disable=SC2086 # the arguments are words
    DISPLAY=$display timeout 10 env ${environment/#-/} "$CHRONIVEX" $arguments 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "$entry: status $status, stderr: $(head -c 500 "$E2E_TMP/err")"
    [ "$(cat "$E2E_TMP/err")" = "chronivex: $expected" ] || e2e_fail "$entry: stderr: $(head -c 500 "$E2E_TMP/err")"
done
for display in "$screen0" "$screen1"; do
    ! DISPLAY=$display xwininfo -root -children | grep -q '"Screen Saver' \
        || e2e_fail "a window of the program's stayed on $display"
done
xwininfo -id "$other_screen" -display "$screen1" >/dev/null || e2e_fail "the window on screen 1 is gone"

# A scale factor the program cannot be drawn at: one line, and the show at 1.
for factor in 0 -1 0.01 0.5 abc; do
    QT_SCALE_FACTOR=$factor e2e_start "$CHRONIVEX" /S
    show=$E2E_PID
    win=$(e2e_wait_window "Screen Saver Main Form" 15)
    e2e_expect_geometry "$win" 0 0 1024 768 "the show's window at QT_SCALE_FACTOR=$factor"
    sleep 3
    e2e_screenshot "$E2E_TMP/shot.miff"
    kill -0 "$show" 2>/dev/null || e2e_fail "the show ended at QT_SCALE_FACTOR=$factor"
    expect_centred "$E2E_TMP/shot.miff" 1024 768
    kill -TERM "$show"
    e2e_wait_exit "$show" 5
    expected="chronivex: QT_SCALE_FACTOR=\"$factor\" is ignored: the program draws at a factor of 1 or more"
    [ "$(cat "$E2E_TMP/stderr-$show")" = "$expected" ] \
        || e2e_fail "QT_SCALE_FACTOR=$factor: stderr: $(head -c 500 "$E2E_TMP/stderr-$show")"
done
# Colour maps at true colour's depth (DirectColor): the line says which, on a server of
# its own, as the class is the server's.
E2E_PIDS+=("$E2E_XVFB_PID")
e2e_start_xvfb 800x600 -noreset -cc 5
status=0
timeout 10 "$CHRONIVEX" /S 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "DirectColor: status $status, stderr: $(head -c 500 "$E2E_TMP/err")"
[ "$(cat "$E2E_TMP/err")" = "chronivex: the X display's screen has 24-bit colour of DirectColor visuals, not true \
colour; the program draws on true colour of 15 bits or more only" ] \
    || e2e_fail "DirectColor: stderr: $(head -c 500 "$E2E_TMP/err")"
echo "PASS"
