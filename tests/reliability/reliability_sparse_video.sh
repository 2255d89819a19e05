#!/usr/bin/env bash
# An index-less Erde.avi with 5 GB of nothing after its frames (a sparse file) does not
# hold the show: C opens the segment at once and SIGTERM ends the program within 2 s; the
# video plays and loops while the show goes on.
source "$(dirname "$0")/../e2e/lib/lib.sh"
source "$(dirname "$0")/../e2e/lib/show_regions.sh"

ASSETS=$(cd "$(dirname "$0")/../../assets" && pwd)

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
mkdir -p "$XDG_CONFIG_HOME/Tavorin"
printf '[ScreenSaver]\nVideo=1\n' >"$XDG_CONFIG_HOME/Tavorin/Tavorin.ini"
export CHRONIVEX_SYSTEM_DIR=$E2E_TMP/system
mkdir -p "$CHRONIVEX_SYSTEM_DIR"
video=$CHRONIVEX_SYSTEM_DIR/Erde.avi
index=$(grep -obUa idx1 "$ASSETS/Erde.avi" | tail -n 1 | cut -d: -f1)
[ -n "$index" ] || e2e_fail "assets/Erde.avi has no index to cut"
head -c "$index" "$ASSETS/Erde.avi" >"$video"
truncate -s 5G "$video"

# The earth box on a 1024x768 screen (the stage at 112,84).
EARTH=178x180+423+337

start_show_with_c() {
    e2e_start "$CHRONIVEX" /S
    show=$E2E_PID
    win=$(e2e_wait_window "Screen Saver Main Form" 15)
    xdotool key --window "$win" c
}

# SIGTERM just after C, while the video is opened.
start_show_with_c
sleep 0.5
kill -TERM "$show"
e2e_wait_exit "$show" 2
echo "SIGTERM after C: status $E2E_STATUS"

# The video starts 4 s after C and plays 6 s; after its loop it still turns, and SIGTERM
# still ends the show within 2 s.
start_show_with_c
sleep 11.5
e2e_screenshot "$E2E_TMP/looped-1.png"
sleep 1
e2e_screenshot "$E2E_TMP/looped-2.png"
[ "$(region_mean "$E2E_TMP/looped-2.png" $EARTH)" -ge 30 ] || e2e_fail "the earth box is black after the loop"
region_unlike "video earth turning after its loop" "$E2E_TMP/looped-1.png" $EARTH "$E2E_TMP/looped-2.png" $EARTH
kill -TERM "$show"
e2e_wait_exit "$show" 2
echo "SIGTERM after the loop: status $E2E_STATUS"
echo "PASS"
