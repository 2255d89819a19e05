#!/usr/bin/env bash
# chronivex-snap renders headless: the same arguments give the same picture of the
# screen's size; bad arguments are refused with status 2.
source "$(dirname "$0")/lib.sh"
unset DISPLAY

for run in a b; do
    "$CHRONIVEX_SNAP" --screen 1024x768 --at 1 --out "$E2E_TMP/$run" 2>"$E2E_TMP/stderr-$run" \
        || e2e_fail "snap run $run failed: $(cat "$E2E_TMP/stderr-$run")"
done
frame=$E2E_TMP/a/frame-1000.png
[ -f "$frame" ] || e2e_fail "no frame-1000.png"
[ "$(identify -format '%wx%h' "$frame")" = 1024x768 ] || e2e_fail "frame is $(identify -format '%wx%h' "$frame")"
cmp -s "$frame" "$E2E_TMP/b/frame-1000.png" || e2e_fail "two runs gave different frames"

for bad in "--at 1" "--out $E2E_TMP/c" "--screen 0x768 --at 1 --out $E2E_TMP/c" "--at -1 --out $E2E_TMP/c" \
    "--keys 1:NoSuchKey --at 1 --out $E2E_TMP/c" "--video 2 --at 1 --out $E2E_TMP/c" "--frames 1 --out $E2E_TMP/c"; do
    status=0
    "$CHRONIVEX_SNAP" $bad 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" -eq 2 ] || e2e_fail "\"$bad\": status $status, not 2"
    grep -q "^chronivex-snap: " "$E2E_TMP/stderr" || e2e_fail "\"$bad\": no error message"
done
[ ! -e "$E2E_TMP/c" ] || e2e_fail "a refused run wrote frames"
echo "PASS"
