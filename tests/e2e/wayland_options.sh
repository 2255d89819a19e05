#!/usr/bin/env bash
# /C in a Wayland session shows the options dialog "Chronivex Optionen" and stores the
# setting as on X11, driven by keys: the check box has the focus first, Space toggles it,
# Tab moves to OK and Enter stores the box's state in the user's settings file; Alt+C
# (Cancel) ends the dialog without a write.
source "$(dirname "$0")/lib/wayland_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
settings=$XDG_CONFIG_HOME/Tavorin/Tavorin.ini

# dialog WHAT KEY...: opens the dialog, types the keys into it and expects it to close
# and the program to end with status 0.
dialog() {
    e2e_start "$CHRONIVEX" /C
    wl_wait_windows "Chronivex Optionen" 1 15
    wl_keys "${@:2}"
    wl_wait_windows "Chronivex Optionen" 0 5
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$1 ended the program with status $E2E_STATUS"
    [ ! -s "$E2E_TMP/stderr-$E2E_PID" ] || e2e_fail "$1: the dialog wrote: $(cat "$E2E_TMP/stderr-$E2E_PID")"
}

wl_start_sway
dialog "Enter on OK after checking the box" space Tab Return
grep -qx "\[ScreenSaver\]" "$settings" || e2e_fail "no [ScreenSaver] section: $(cat "$settings")"
grep -qx "Video=1" "$settings" || e2e_fail "OK did not store Video=1: $(cat "$settings")"

# The stored 1 opens checked; unchecking it and leaving through Alt+C keeps the 1.
dialog "Cancel" space alt+c
grep -qx "Video=1" "$settings" || e2e_fail "Cancel changed the stored option: $(cat "$settings")"

dialog "Enter on OK after unchecking the box" space Tab Return
grep -qx "Video=0" "$settings" || e2e_fail "OK did not store Video=0: $(cat "$settings")"
echo "PASS"
