#!/usr/bin/env bash
# Two options dialogs saving at once, one with the box checked and one without: both
# end with status 0 and the file stays a valid settings file holding one of the two.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
settings=$XDG_CONFIG_HOME/Tavorin/Tavorin.ini

for round in 1 2 3 4 5; do
    e2e_start "$CHRONIVEX" /C
    first=$E2E_PID
    e2e_wait_window "Chronivex Optionen" 15 >/dev/null
    e2e_start "$CHRONIVEX" /C
    second=$E2E_PID
    for i in $(seq 100); do
        [ "$(e2e_windows "Chronivex Optionen" | wc -l)" -eq 2 ] && break
        sleep 0.1
    done
    mapfile -t wins < <(e2e_windows "Chronivex Optionen")
    [ "${#wins[@]}" -eq 2 ] || e2e_fail "two dialogs did not both show"
    # Both open centred; side by side each can be clicked. Check1 spans 40..169 x 24..57
    # of the client area, OKBUT 16..89 x 72..97.
    xdotool windowmove "${wins[0]}" 100 100
    xdotool windowmove "${wins[1]}" 500 100
    sleep 0.3
    xdotool mousemove --window "${wins[0]}" 50 40 click 1
    sleep 0.3
    # Both OKs in one go, a few milliseconds apart.
    xdotool mousemove --window "${wins[0]}" 52 84 click 1 mousemove --window "${wins[1]}" 52 84 click 1
    e2e_wait_exit "$first" 10
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "round $round: the first dialog ended with $E2E_STATUS"
    e2e_wait_exit "$second" 10
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "round $round: the second dialog ended with $E2E_STATUS"
    [ "$(grep -c . "$settings")" -eq 2 ] || e2e_fail "round $round: not one section with one key: $(cat "$settings")"
    grep -qx "\[ScreenSaver\]" "$settings" || e2e_fail "round $round: no [ScreenSaver]: $(cat "$settings")"
    grep -qx "Video=[01]" "$settings" || e2e_fail "round $round: no Video=0 or 1: $(cat "$settings")"
    [ ! -e "$settings.bad" ] || e2e_fail "round $round: the file was once unreadable"
    echo "round $round: $(grep Video "$settings")"
done
echo "PASS"
