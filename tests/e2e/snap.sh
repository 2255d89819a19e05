#!/usr/bin/env bash
# chronivex-snap renders headless: the same arguments give the same picture of the
# screen's size and the same trace; --tour plays the show by itself (the world clock
# after one opening cycle, as C at that moment gives it); bad arguments are refused with
# status 2, a trace that cannot be written with status 1.
source "$(dirname "$0")/lib/lib.sh"
unset DISPLAY

for run in a b; do
    "$CHRONIVEX_SNAP" --screen 1024x768 --trace "$E2E_TMP/trace-$run" --at 1 --out "$E2E_TMP/$run" 2>"$E2E_TMP/stderr-$run" \
        || e2e_fail "snap run $run failed: $(cat "$E2E_TMP/stderr-$run")"
done
frame=$E2E_TMP/a/frame-1000.png
[ -f "$frame" ] || e2e_fail "no frame-1000.png"
[ "$(identify -format '%wx%h' "$frame")" = 1024x768 ] || e2e_fail "frame is $(identify -format '%wx%h' "$frame")"
cmp -s "$frame" "$E2E_TMP/b/frame-1000.png" || e2e_fail "two runs gave different frames"
# MEGATimer ticks every 100 ms from the start: ten ticks by 1 s, the last one at 1000 ms.
[ "$(grep -c ' MEGATimer ' "$E2E_TMP/trace-a")" -eq 10 ] && grep -qx '1000 MEGATimer 10' "$E2E_TMP/trace-a" \
    || e2e_fail "the trace lacks MEGATimer's ticks: $(head -20 "$E2E_TMP/trace-a")"
cmp -s "$E2E_TMP/trace-a" "$E2E_TMP/trace-b" || e2e_fail "two runs gave different traces"

status=0
"$CHRONIVEX_SNAP" --trace "$E2E_TMP/no-such-folder/trace" --at 1 --out "$E2E_TMP/d" 2>"$E2E_TMP/stderr" || status=$?
[ "$status" -eq 1 ] && grep -q "^chronivex-snap: cannot write the trace $E2E_TMP/no-such-folder/trace: " "$E2E_TMP/stderr" \
    || e2e_fail "an unwritable trace: status $status, $(cat "$E2E_TMP/stderr")"
[ ! -e "$E2E_TMP/d/frame-1000.png" ] || e2e_fail "a run whose trace cannot be written rendered frames"

# The tour's C comes 31.25 s in: its frame a moment later is the frame of C pressed then.
"$CHRONIVEX_SNAP" --tour --at 31,32 --out "$E2E_TMP/tour" 2>"$E2E_TMP/stderr" \
    || e2e_fail "snap --tour failed: $(cat "$E2E_TMP/stderr")"
"$CHRONIVEX_SNAP" --keys 31.25:C --at 31,32 --out "$E2E_TMP/keyed" 2>"$E2E_TMP/stderr" \
    || e2e_fail "snap --keys failed: $(cat "$E2E_TMP/stderr")"
cmp -s "$E2E_TMP/tour/frame-32000.png" "$E2E_TMP/keyed/frame-32000.png" || e2e_fail "the tour's clock is not C's"
! cmp -s "$E2E_TMP/tour/frame-31000.png" "$E2E_TMP/tour/frame-32000.png" || e2e_fail "the tour opened nothing"

for bad in "--at 1" "--out $E2E_TMP/c" "--screen 0x768 --at 1 --out $E2E_TMP/c" "--at -1 --out $E2E_TMP/c" \
    "--keys 1:NoSuchKey --at 1 --out $E2E_TMP/c" "--video 2 --at 1 --out $E2E_TMP/c" "--frames 1 --out $E2E_TMP/c" "--tour 1 --at 1 --out $E2E_TMP/c"; do
    status=0
    "$CHRONIVEX_SNAP" $bad 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" -eq 2 ] || e2e_fail "\"$bad\": status $status, not 2"
    grep -q "^chronivex-snap: " "$E2E_TMP/stderr" || e2e_fail "\"$bad\": no error message"
done
[ ! -e "$E2E_TMP/c" ] || e2e_fail "a refused run wrote frames"
echo "PASS"
