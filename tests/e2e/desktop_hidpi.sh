#!/usr/bin/env bash
# At two device pixels per logical pixel (QT_SCALE_FACTOR=2) the stage keeps its logical
# 800 x 600 size, 1600 x 1200 device pixels centred on the screen, and its pictures are
# scaled up smoothly: drawn pixel-doubled, every 2 x 2 block would be one colour.
source "$(dirname "$0")/lib/lib.sh"

e2e_start_xvfb 2000x1400
export XDG_CONFIG_HOME=$E2E_TMP/config
QT_SCALE_FACTOR=2 e2e_start "$CHRONIVEX" /S
show=$E2E_PID
e2e_wait_window "Screen Saver Main Form" 15 >/dev/null
sleep 2
e2e_screenshot "$E2E_TMP/screen.png"

# brightest GEOMETRY: the largest channel value (0 to 1) in that part of the screen.
brightest() {
    convert "$E2E_TMP/screen.png" -crop "$1" +repage \
        -format '%[fx:maxima.r>maxima.g?max(maxima.r,maxima.b):max(maxima.g,maxima.b)]' info:
}

# The stage spans 200..1799 x 100..1299; its widest layer reaches two device pixels
# (one logical pixel) further right and down.
for band in 2000x100+0+0 2000x98+0+1302 200x1400+0+0 198x1400+1802+0; do
    [ "$(brightest "$band")" = 0 ] || e2e_fail "not black around the stage at $band"
done
for edge in 1600x4+200+100 1600x4+200+1296 4x1200+200+100 4x1200+1796+100; do
    [ "$(brightest "$edge")" != 0 ] || e2e_fail "the stage does not reach $edge"
done

# The night sky and skyline: pixel-doubling survives taking every second pixel and
# doubling it again; a smooth scale does not.
convert "$E2E_TMP/screen.png" -crop 1600x1200+200+100 +repage "$E2E_TMP/stage.png"
convert "$E2E_TMP/stage.png" -sample 50% -sample 200% "$E2E_TMP/doubled.png"
differing=$(compare -metric AE "$E2E_TMP/stage.png" "$E2E_TMP/doubled.png" null: 2>&1 || true)
echo "pixels that pixel-doubling would not give: $differing of 1920000"
[ "$differing" -gt 200000 ] || e2e_fail "the stage is pixel-doubled, not scaled smoothly ($differing pixels differ)"

kill -TERM "$show"
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the show ended with $E2E_STATUS"
echo "PASS"
