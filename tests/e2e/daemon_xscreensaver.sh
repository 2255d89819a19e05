#!/usr/bin/env bash
# xscreensaver 6, run as a user with the README's ~/.xscreensaver, selects Chronivex: the
# hack draws the stage and, with no key pressed, shows the world clock within two
# opening cycles and the finale after it, the same pictures chronivex-snap --tour renders
# at those moments (at most 2 % of the pixels differ by more than 10 %: the real clock
# shows the real time of day). The daemon's deactivation ends it. xscreensaver-settings
# previews it with the command line it builds from chronivex.xml.
source "$(dirname "$0")/lib/daemon_lib.sh"

e2e_start_xvfb 800x600
# A new user's ~/.xscreensaver: the README's line, as it stands.
snippet=$(grep -E '^ *programs: chronivex --root$' "$(dirname "$0")/../../README.md" | sed 's/^ *//' || true)
[ -n "$snippet" ] || e2e_fail "the README has no ~/.xscreensaver line for a new user"
printf '%s\n' "$snippet" >"$E2E_HOME/.xscreensaver"
e2e_home_ready

e2e_start "$E2E_AS_USER" xscreensaver -no-splash -verbose
daemon=$E2E_PID
for i in $(seq 100); do
    "$E2E_AS_USER" xscreensaver-command -time >/dev/null 2>&1 && break
    sleep 0.1
done
"$E2E_AS_USER" xscreensaver-command -select 1 >/dev/null || e2e_fail "xscreensaver-command -select 1 failed"
hack=$(e2e_wait_hack 20)
for i in $(seq 50); do
    grep -q 'forked "chronivex --root"' "$E2E_TMP/stderr-$daemon" && break
    sleep 0.1
done
grep -q 'forked "chronivex --root"' "$E2E_TMP/stderr-$daemon" || e2e_fail "the daemon ran another command"

# shot NAME T: a screenshot at T seconds of the hack's life, matched with the renderer's.
limit=$((800 * 600 / 50))
shot() {
    e2e_sleep_until "$hack" "$2"
    kill -0 "$hack" 2>/dev/null || e2e_fail "the hack ended before $2 s"
    e2e_screenshot "$E2E_TMP/$1.png"
    snap_around "$E2E_TMP/snap-$1" "$2" --tour
    read -r count frame <<<"$(best_match "$E2E_TMP/$1.png" "$E2E_TMP/snap-$1")"
    echo "$1 at $2 s: $count pixels differ from the renderer's $frame"
    [ "$count" -le "$limit" ] || e2e_fail "$1 at $2 s: $count pixels differ from the renderer's closest frame"
}

# The opening cycle; the world clock at its fifth city (C after 31.25 s, a city every
# 2.8 s); the finale's first picture (a minute after the twentieth city).
shot opening 10
shot clock 43.9
shot finale 152
# Each scene is its own: the clock is not the opening, the finale not the clock.
read -r count _ <<<"$(best_match "$E2E_TMP/clock.png" "$E2E_TMP/snap-opening")"
[ "$count" -gt "$limit" ] || e2e_fail "the world clock looks like the opening cycle ($count pixels differ)"
read -r count _ <<<"$(best_match "$E2E_TMP/finale.png" "$E2E_TMP/snap-clock")"
[ "$count" -gt "$limit" ] || e2e_fail "the finale looks like the world clock ($count pixels differ)"

"$E2E_AS_USER" xscreensaver-command -deactivate >/dev/null
e2e_wait_exit_any() {
    local i
    for i in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "the hack still runs $2 s after the daemon's deactivation"
}
e2e_wait_exit_any "$hack" 10

# xscreensaver-settings previews the hack in its pane with the command line it builds
# from chronivex.xml and --window-id appended: the show takes it and keeps running there.
e2e_start "$E2E_AS_USER" xscreensaver-settings >/dev/null
preview=
for i in $(seq 150); do
    for pid in $(pgrep -u nobody -x chronivex || true); do
        grep -q -- '--window-id' "/proc/$pid/cmdline" 2>/dev/null && preview=$pid
    done
    [ -n "$preview" ] && break
    sleep 0.1
done
[ -n "$preview" ] || e2e_fail "xscreensaver-settings started no preview of the hack"
command=$(tr '\0' ' ' <"/proc/$preview/cmdline")
[[ "$command" =~ ^chronivex\ --root\ --window-id\ 0x[0-9a-fA-F]+\ $ ]] || e2e_fail "the preview runs: $command"
sleep 2
kill -0 "$preview" 2>/dev/null || e2e_fail "the preview of \"$command\" ended"
echo "PASS"
