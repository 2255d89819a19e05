#!/usr/bin/env bash
# /C shows the options dialog "Chronivex Optionen", fixed and centred above other
# windows, on the primary monitor (here the right one of two). Clicking the check box and OK writes Video=1 to the user's settings file and
# ends the program; checking the box and Alt+C (Cancel) ends it without a write; Enter
# on the focused OK button stores.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 2048x768
# Two monitors side by side; the primary one (marked "*") does not lie at 0, 0.
xrandr --setmonitor left 1024/270x768/203+0+0 none
xrandr --setmonitor '*right' 1024/270x768/203+1024+0 none
export XDG_CONFIG_HOME=$E2E_TMP/config
settings=$XDG_CONFIG_HOME/Tavorin/Tavorin.ini

# e2e_click WINDOW X Y: a left click at a point of the window's client area.
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
# 2910 x 3195 twips, centred on the primary 1024 x 768 monitor at 1024, 0.
e2e_expect_geometry "$win" $((1024 + 415)) 277 194 213 "the dialog's client area"
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "dialog does not stay above other windows"
[ ! -e "$settings" ] || e2e_fail "the dialog wrote before OK"

# Check1 spans 40..169 x 24..57, OKBUT 16..89 x 72..97 (pixels of the client area).
e2e_click "$win" 50 40
sleep 0.3
kill -0 "$dialog" 2>/dev/null || e2e_fail "the check box click ended the dialog"
e2e_click "$win" 52 84
e2e_wait_exit "$dialog" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "OK ended the program with status $E2E_STATUS"
grep -qx "\[ScreenSaver\]" "$settings" || e2e_fail "no [ScreenSaver] section: $(cat "$settings")"
grep -qx "Video=1" "$settings" || e2e_fail "OK did not store Video=1: $(cat "$settings")"

# The stored 1 opens checked; unchecking it and leaving through Alt+C keeps the 1.
e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
e2e_click "$win" 50 40
xdotool key --window "$win" alt+c
e2e_wait_exit "$dialog" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "Cancel ended the program with status $E2E_STATUS"
grep -qx "Video=1" "$settings" || e2e_fail "Cancel changed the stored option: $(cat "$settings")"

# Enter clicks the focused button: a click unchecks the box and gives it the focus, Tab
# moves it to OK, Enter stores 0.
e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
e2e_click "$win" 50 40
xdotool key --window "$win" Tab
# Only the key-down: the dialog may be gone before a key-up could reach it.
xdotool keydown --window "$win" Return
e2e_wait_exit "$dialog" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "Enter on OK ended the program with status $E2E_STATUS"
grep -qx "Video=0" "$settings" || e2e_fail "Enter on OK did not store Video=0: $(cat "$settings")"
echo "PASS"
