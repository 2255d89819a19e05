#!/usr/bin/env bash
# Frames of chronivex-snap against the pictures the show must put on the stage: the
# opening cycle at its timeline points, the still and the video earth, and each finale
# step. At 800x600 the stage fills the screen, so stage pixels are frame pixels.
source "$(dirname "$0")/lib/lib.sh"
source "$(dirname "$0")/lib/show_regions.sh"
unset DISPLAY

ASSETS=$(cd "$(dirname "$0")/../../assets" && pwd)

# snap DIR ARGS...: renders the frames of ARGS into $E2E_TMP/DIR.
snap() {
    local dir=$E2E_TMP/$1
    shift
    "$CHRONIVEX_SNAP" --screen 800x600 "$@" --out "$dir" 2>"$E2E_TMP/stderr" \
        || e2e_fail "chronivex-snap $*: $(cat "$E2E_TMP/stderr")"
}

# --- Opening cycle ---
snap cycle --at 6,13,16,31
cycle=$E2E_TMP/cycle

# The neon logo flickers between its two glow variants; either is the neon logo.
logo_diff=$(region_diff "$cycle/frame-6000.png" 295x145+440+120 "$ASSETS/Xform/LOGOSaum1.gif" 295x145+0+0)
logo_diff2=$(region_diff "$cycle/frame-6000.png" 295x145+440+120 "$ASSETS/Xform/LOGOSaum2.gif" 295x145+0+0)
[ "$logo_diff" -le 200 ] || [ "$logo_diff2" -le 200 ] \
    || e2e_fail "logo at 6 s: $logo_diff and $logo_diff2 pixels differ from the neon logos"

# The logo layer lies over the skyline's top right corner: the checks take the skyline's
# left part and the part below the logo, each as stage region and picture region.
for t_pic in 13000:Sky9 31000:Sky1; do
    t=${t_pic%:*}
    pic=$ASSETS/Xform/${t_pic#*:}.gif
    region_alike "skyline at $t ms, left" "$cycle/frame-$t.png" 336x313+104+170 "$pic" 336x313+0+0
    region_alike "skyline at $t ms, below the logo" "$cycle/frame-$t.png" 529x218+104+265 "$pic" 529x218+0+95
done
region_unlike "skyline at 13 s against 31 s" "$cycle/frame-13000.png" 336x313+104+170 \
    "$cycle/frame-31000.png" 336x313+104+170

# The slogan at 16 s: BAN1PIC from the left up to the cover's edge, the plain cover
# after it. The edge is where the last column that is not the cover's colour ends.
[ "$(convert "$ASSETS/TavoForm/shape1.gif" -unique-colors -format '%w' info:)" = 1 ] \
    || e2e_fail "the cover shape1.gif is not plain"
cover=$(convert "$ASSETS/TavoForm/shape1.gif" -format '#%[hex:p{0,0}]' info:)
banner=$(region_cut "$cycle/frame-16000.png" 537x33+112+16)
IFS='x+' read -r box_w _ box_x _ <<<"$(convert "$banner" -bordercolor "$cover" -border 1 -fuzz 2% -format '%@' info:)"
edge=$((box_x + box_w - 1))
[ "$edge" -gt 100 ] && [ "$edge" -lt 500 ] || e2e_fail "slogan at 16 s: uncovered up to column $edge, not partly"
covered=$((537 - edge))
region_alike "slogan at 16 s, uncovered part" "$banner" "${edge}x33+0+0" "$ASSETS/TavoForm/BAN1PIC.gif" "${edge}x33+0+0"
region_alike "slogan at 16 s, cover" "$banner" "${covered}x33+$edge+0" "$ASSETS/TavoForm/shape1.gif" "${covered}x33+0+0"
region_unlike "slogan at 16 s, the cover hides lettering" "$banner" "${covered}x33+$edge+0" \
    "$ASSETS/TavoForm/BAN1PIC.gif" "${covered}x33+$edge+0"

# --- Earth segment and finale ---
# C at 2 s opens the segment; the finale steps follow 60 s later, then every 14 s, and
# the fourth picture stays 30 s before the opening cycle returns.
EARTH=178x180+311+253
FINALE=443x456+178+113
snap still --video 0 --keys 2:C --at 8,63,77,91,105,135
still=$E2E_TMP/still
[ "$(region_mean "$still/frame-8000.png" $EARTH)" -ge 30 ] || e2e_fail "the still earth's box is black"
# filled PICTURE WxH: the picture scaled to WxH as the effect layer fills its box with it.
filled() {
    local out=$E2E_TMP/filled-$(basename "$1" .gif).png
    convert "$1" -filter Triangle -resize "$2!" "$out"
    echo "$out"
}

# Erde2 (180x179) fills the box, 178x181 on the screen (the box's edges round to whole
# pixels): scaled to its height, 182x181, two columns cut on each side.
region_alike "still earth" "$still/frame-8000.png" 178x181+311+253 "$(filled "$ASSETS/Xform/Erde2.gif" 182x181)" 178x181+2+0

previous=$still/frame-8000.png
step=1
for t in 63000 77000 91000 105000 135000; do
    region_unlike "finale step $step against the step before" "$still/frame-$t.png" $FINALE "$previous" $FINALE
    if [ $step -le 4 ]; then
        # Fin0N (446x447) fills the box, 444x456 on the screen: scaled to its height,
        # 455x456, five columns cut on the left and six on the right; no black bars.
        region_alike "finale step $step shows Fin0$step" "$still/frame-$t.png" 444x456+178+113 \
            "$(filled "$ASSETS/Xform/Fin0$step.gif" 455x456)" 444x456+5+0
    fi
    previous=$still/frame-$t.png
    step=$((step + 1))
done

# The video earth turns: two moments of the segment differ in the box, neither black.
snap video --video 1 --keys 2:C --at 8,9
for t in 8000 9000; do
    [ "$(region_mean "$E2E_TMP/video/frame-$t.png" $EARTH)" -ge 30 ] || e2e_fail "the video earth's box is black at $t ms"
done
region_unlike "video earth turning" "$E2E_TMP/video/frame-8000.png" $EARTH "$E2E_TMP/video/frame-9000.png" $EARTH
echo "PASS"
