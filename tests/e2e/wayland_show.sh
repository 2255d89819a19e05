#!/usr/bin/env bash
# /S in a Wayland session (sway, WAYLAND_DISPLAY only, no DISPLAY) shows the show full
# screen on its output: the screen is chronivex-snap's frame of the same moment of the
# opening cycle; C opens the world clock and Right steps to the next city, each the
# renderer's frame of the same keys but for the clock's time of day; a minute after the
# last key the finale's first picture is the renderer's; x ends the show with status 0,
# and the show writes nothing on stderr.
source "$(dirname "$0")/lib/wayland_lib.sh"
source "$(dirname "$0")/lib/snap_match.sh"
source "$(dirname "$0")/lib/show_regions.sh"
# A fresh account: no stored option, so the still earth.
export XDG_CONFIG_HOME=$E2E_TMP/config

# At most 0.5 % of the screen's pixels may differ by more than 10 %; the search for the
# opening's frame ends at one that differs in a tenth of that.
LIMIT=$((1024 * 768 / 200))
# The clock panel's time of day on the screen (the stage lies at 112,84): the real time
# here, the renderer's virtual time there.
CLOCK_TIME=81x17+608+620
LABEL=209x25+480+588

wl_start_sway
e2e_start "$CHRONIVEX" /S
show=$E2E_PID
wl_wait_windows "Screen Saver Main Form" 1 15
[ "$(wl_windows "Screen Saver Main Form")" = "HEADLESS-1 1 $show" ] \
    || e2e_fail "the show is not full screen on its output: $(wl_windows "Screen Saver Main Form")"

e2e_sleep_until "$show" 4
at=$(process_age "$show")
wl_screenshot "$E2E_TMP/opening.png"
snap_around "$E2E_TMP/snap-opening" "$at" --screen 1024x768
read -r count frame <<<"$(best_match "$E2E_TMP/opening.png" "$E2E_TMP/snap-opening" $((LIMIT / 10)))"
echo "the opening at $at s: $count pixels differ from the renderer's $frame"
[ "$count" -le "$LIMIT" ] || e2e_fail "the opening at $at s is not the renderer's: $count pixels differ"

# without_clock FILE: prints the name of a copy of FILE with the clock's time blacked out.
without_clock() {
    local out=${1%.png}-no-clock.png
    convert "$1" -region "$CLOCK_TIME" -fill black -colorize 100 "$out"
    echo "$out"
}

# The world clock holds still after its key: any moment after it is its picture. Each
# case: the renderer's keys, then the key typed to the show.
cases=("2:C c" "2:C,3:Right Right")
for i in 0 1; do
    "$CHRONIVEX_SNAP" --screen 1024x768 --keys "${cases[i]% *}" --at 4 --out "$E2E_TMP/snap-$i" \
        2>"$E2E_TMP/snap.err" || e2e_fail "chronivex-snap: $(cat "$E2E_TMP/snap.err")"
done
region_unlike "Frankfurt and Abu Dhabi" "$E2E_TMP/snap-0/frame-4000.png" $LABEL "$E2E_TMP/snap-1/frame-4000.png" $LABEL

for i in 0 1; do
    wl_keys "${cases[i]#* }"
    right_at=$(process_age "$show")
    sleep 0.7
    kill -0 "$show" 2>/dev/null || e2e_fail "the keys ${cases[i]% *} ended the show"
    wl_screenshot "$E2E_TMP/shot-$i.png"
    count=$(compare -metric AE -fuzz 10% "$(without_clock "$E2E_TMP/shot-$i.png")" \
        "$(without_clock "$E2E_TMP/snap-$i/frame-4000.png")" null: 2>&1) || true
    echo "after the keys ${cases[i]% *}: $count pixels differ from the renderer's frame"
    [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -le "$LIMIT" ] \
        || e2e_fail "after the keys ${cases[i]% *} the screen is not the renderer's: $count"
done

# The finale's first picture comes a minute after the last key and holds until the next
# one 14 s later: ten seconds into it the screen is the renderer's frame of the same time
# after its Right at 3 s, and no longer the world clock.
e2e_sleep_until "$show" "$(awk -v r="$right_at" 'BEGIN { print r + 70 }')"
since_right=$(awk -v a="$(process_age "$show")" -v r="$right_at" 'BEGIN { printf "%.1f", a - r }')
wl_screenshot "$E2E_TMP/finale.png"
snap_around "$E2E_TMP/snap-finale" "$(awk -v s="$since_right" 'BEGIN { print 3 + s }')" \
    --screen 1024x768 --keys "${cases[1]% *}"
read -r count frame <<<"$(best_match "$E2E_TMP/finale.png" "$E2E_TMP/snap-finale" $((LIMIT / 10)))"
echo "the finale $since_right s after Right: $count pixels differ from the renderer's $frame"
[ "$count" -le "$LIMIT" ] || e2e_fail "the finale is not the renderer's: $count pixels differ"
count=$(compare -metric AE -fuzz 10% "$E2E_TMP/finale.png" "$E2E_TMP/shot-1.png" null: 2>&1) || true
[[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -gt "$LIMIT" ] \
    || e2e_fail "the finale looks like the world clock: $count pixels differ"

wl_keys x
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "x ended the show with status $E2E_STATUS"
[ ! -s "$E2E_TMP/stderr-$show" ] || e2e_fail "the show wrote on stderr: $(cat "$E2E_TMP/stderr-$show")"
echo "PASS"
