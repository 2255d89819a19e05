# Region helpers of the picture checks, sourced after lib.sh by the tests that look at
# the screen. A geometry is ImageMagick's WxH+X+Y.

# region_cut FILE GEOMETRY: prints the name of a new file holding that region of FILE.
region_cut() {
    local out
    out=$(mktemp -p "$E2E_TMP" region-XXXXXX.png)
    convert "$1" -crop "$2" +repage "$out"
    [ "$(identify -format '%wx%h' "$out")" = "${2%%+*}" ] || e2e_fail "$1 has no region $2"
    echo "$out"
}

# region_diff FILE_A GEOMETRY_A FILE_B GEOMETRY_B: prints how many pixels of the two
# regions differ by more than 10 % (text rendering and GIF palettes differ a little).
region_diff() {
    local a b count
    a=$(region_cut "$1" "$2")
    b=$(region_cut "$3" "$4")
    count=$(compare -metric AE -fuzz 10% "$a" "$b" null: 2>&1) || true
    [[ "$count" =~ ^[0-9]+$ ]] || e2e_fail "compare $1[$2] with $3[$4]: $count"
    echo "$count"
}

# region_alike NAME FILE_A GEOMETRY_A FILE_B GEOMETRY_B: fails unless at most 0.5 % of
# the pixels differ.
region_alike() {
    local count area size=${3%%+*}
    count=$(region_diff "$2" "$3" "$4" "$5")
    area=$((${size%x*} * ${size#*x}))
    [ $((count * 200)) -le "$area" ] || e2e_fail "$1: $count of $area pixels differ"
}

# region_unlike NAME FILE_A GEOMETRY_A FILE_B GEOMETRY_B: fails unless more than 2 % of
# the pixels differ.
region_unlike() {
    local count area size=${3%%+*}
    count=$(region_diff "$2" "$3" "$4" "$5")
    area=$((${size%x*} * ${size#*x}))
    [ $((count * 50)) -gt "$area" ] || e2e_fail "$1: only $count of $area pixels differ"
}

# region_max FILE GEOMETRY: the brightest channel value in the region, 0 to 255.
region_max() {
    convert "$1" -crop "$2" +repage -depth 8 -format '%[fx:int(255*maxima)]' info:
}

# region_min FILE GEOMETRY: the darkest channel value in the region, 0 to 255.
region_min() {
    convert "$1" -crop "$2" +repage -depth 8 -format '%[fx:int(255*minima)]' info:
}

# region_mean FILE GEOMETRY: the mean channel value in the region, 0 to 255.
region_mean() {
    convert "$1" -crop "$2" +repage -depth 8 -format '%[fx:int(255*mean)]' info:
}

# brightest FILE GEOMETRY...: the largest channel value (0 to 1) in each of these parts of
# a picture, one a line; the picture is read once.
brightest() {
    local file=$1 part parts=()
    shift
    for part in "$@"; do
        parts+=("(" mpr:shot -crop "$part" +repage ")")
    done
    convert "$file" -write mpr:shot +delete "${parts[@]}" -format '%[fx:maxima]\n' info:
}

# expect_centred FILE WIDTH HEIGHT: the 800 x 600 stage is centred in a picture of that
# size, black around it (the skyline's layer reaches one pixel past the stage's right and
# bottom edges).
expect_centred() {
    local left=$((($2 - 800) / 2)) top=$((($3 - 600) / 2))
    local around=("${2}x${top}+0+0" "${2}x$((top - 1))+0+$((top + 601))" "${left}x600+0+$top"
        "$((left - 1))x600+$((left + 801))+$top")
    local edges=("800x4+$left+$top" "800x4+$left+$((top + 596))" "4x600+$left+$top" "4x600+$((left + 796))+$top")
    local values
    mapfile -t values < <(brightest "$1" "${around[@]}" "${edges[@]}")
    local i
    for i in 0 1 2 3; do
        [ "${values[i]}" = 0 ] || e2e_fail "$1: not black around the stage at ${around[i]}"
        [ "${values[i + 4]}" != 0 ] || e2e_fail "$1: the stage is not centred: black at ${edges[i]}"
    done
}
