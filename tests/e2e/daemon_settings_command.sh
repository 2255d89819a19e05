#!/usr/bin/env bash
# The command lines xscreensaver-settings builds from chronivex.xml, with --window-id and
# XSCREENSAVER_WINDOW naming its preview pane, start the show with the options given:
# - "--root --video" in a 665 x 373 pane: the whole stage scaled down smoothly to 373
#   pixels high, centred, black beside it, matching the renderer's frame scaled alike (at
#   most 3 % of the pixels differ by more than 10 %); the tour opens the world clock after
#   an opening cycle;
# - "--root --video --no-tour --fill" in a 1200 x 900 pane: the stage fills the pane, and
#   no world clock opens.
# Neither preview moves the pointer (daemon_manners: nor a daemon's window over the
# screen). A bad window id and a window id that names no window each give one line and
# status 1, an unknown switch one line and status 2.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/snap_match.sh"

e2e_start_xvfb 1920x1000
export XDG_CONFIG_HOME=$E2E_TMP/config
xdotool mousemove 1800 950

while IFS='|' read -r expected arguments line; do
    status=0
    # shellcheck disable=SC2086
    "$CHRONIVEX" $arguments 2>"$E2E_TMP/bad.err" || status=$?
    [ "$status" -eq "$expected" ] || e2e_fail "chronivex $arguments gave status $status"
    [ "$(grep -v QStandardPaths "$E2E_TMP/bad.err")" = "chronivex: $line" ] \
        || e2e_fail "chronivex $arguments said: $(cat "$E2E_TMP/bad.err")"
done <<'TABLE'
2|--root --bogus|unknown switch "--bogus"; see chronivex --help
1|--window-id junk|--window-id: "junk" is not a window id (0x... or decimal)
1|--window-id 0x7ffffff|-window-id="0x7ffffff" names no window to draw the show in
TABLE
[ -z "$(e2e_windows "Screen Saver Main Form")" ] || e2e_fail "a bad command line showed a window"

# brightest FILE GEOMETRY: the largest channel value (0 to 1) in that part of a picture.
brightest() {
    convert "$1" -crop "$2" +repage -format '%[fx:maxima.r>maxima.g?max(maxima.r,maxima.b):max(maxima.g,maxima.b)]' info:
}

# world_clock_opened TRACE: true when the show's trace holds the C that opens the world
# clock. (The earth video's file tells nothing: with the video on it is open from the
# start, opened ahead of the first C.)
world_clock_opened() {
    grep -qE '^[0-9]+ Form_KeyDown 67( [0-9]+)?$' "$1"
}

e2e_start_host chronivex-pane 665x373+0+0 -bw 0
pane=$E2E_HOST
id=$(printf '0x%x' "$pane")
XSCREENSAVER_WINDOW=$id CHRONIVEX_TRACE=$E2E_TMP/small.trace e2e_start "$CHRONIVEX" --root --video --window-id "$id"
small=$E2E_PID
[ "$(e2e_show_in "$pane")" = "665x373+0+0" ] || e2e_fail "the show does not fill the pane"

e2e_start_host chronivex-large 1200x900+700+0 -bw 0
large_host=$E2E_HOST
id=$(printf '0x%x' "$large_host")
XSCREENSAVER_WINDOW=$id CHRONIVEX_TRACE=$E2E_TMP/large.trace e2e_start "$CHRONIVEX" --root --video --no-tour --fill --window-id "$id"
large=$E2E_PID
[ "$(e2e_show_in "$large_host")" = "1200x900+0+0" ] || e2e_fail "the filled show does not fill its pane"

# The stage 800 x 600 at 373 / 600: 497 x 373 pixels from column 84.
e2e_sleep_until "$small" 5
import -window "$pane" "$E2E_TMP/pane.png"
for band in 82x373+0+0 80x373+585+0; do
    [ "$(brightest "$E2E_TMP/pane.png" "$band")" = 0 ] || e2e_fail "not black beside the scaled stage at $band"
done
for edge in 4x373+84+0 4x373+577+0 497x4+84+0 497x4+84+369; do
    [ "$(brightest "$E2E_TMP/pane.png" "$edge")" != 0 ] || e2e_fail "the scaled stage does not reach $edge"
done
snap_around "$E2E_TMP/snap" 5 --tour
for frame in "$E2E_TMP"/snap/frame-*.png; do
    convert "$frame" -resize 497x373! "$frame"
done
convert "$E2E_TMP/pane.png" -crop 497x373+84+0 +repage "$E2E_TMP/stage.png"
read -r count frame <<<"$(best_match "$E2E_TMP/stage.png" "$E2E_TMP/snap")"
echo "the scaled stage: $count of 185381 pixels differ from the renderer's $frame, scaled"
[ "$count" -le $((497 * 373 * 3 / 100)) ] || e2e_fail "the scaled stage is not the renderer's: $count pixels differ"

# Filled: 1200 x 900 is the stage at 1.5, so it reaches every edge.
import -window "$large_host" "$E2E_TMP/large.png"
for edge in 1200x4+0+0 1200x4+0+896 4x900+0+0 4x900+1196+0; do
    [ "$(brightest "$E2E_TMP/large.png" "$edge")" != 0 ] || e2e_fail "the filled stage does not reach $edge"
done

[ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" = "X=1800 Y=950 " ] \
    || e2e_fail "a preview moved the pointer: $(xdotool getmouselocation)"

# The tour's C after one opening cycle (31.25 s) opens the world clock.
e2e_sleep_until "$small" 34
world_clock_opened "$E2E_TMP/small.trace" || e2e_fail "the toured show has not opened the world clock at 34 s"
! world_clock_opened "$E2E_TMP/large.trace" || e2e_fail "the show with --no-tour opened the world clock"

echo "PASS"
