# Matching a screenshot of the real show with chronivex-snap's frames of the same run,
# sourced after lib.sh. The real show's clock starts after its process (Qt's start, the
# pictures), a late tick on a busy machine is not made up, and a screenshot takes a
# moment: a shot taken at T seconds of the process's life is matched against the frames
# from T - 6 s to T + 0.3 s, every 0.1 s, and the best one counts.

# e2e_sleep_until PID SECONDS: waits until the process is that many seconds old.
e2e_sleep_until() {
    local wait
    wait=$(awk -v a="$(process_age "$1")" -v t="$2" 'BEGIN { w = t - a; print (w > 0 ? w : 0) }')
    sleep "$wait"
}

# snap_around DIR T ARGS...: renders the frames around T seconds into DIR with the
# chronivex-snap arguments ARGS (screen, tour, video).
snap_around() {
    local dir=$1 at=$2 times
    shift 2
    times=$(awk -v t="$at" 'BEGIN { for (d = -6.0; d <= 0.31; d += 0.1) if (t + d >= 0) printf ",%.1f", t + d }' | sed 's/^,//')
    "$CHRONIVEX_SNAP" "$@" --at "$times" --out "$dir" 2>"$E2E_TMP/snap.err" \
        || e2e_fail "chronivex-snap $* --at $times: $(cat "$E2E_TMP/snap.err")"
}

# best_match SHOT DIR [ENOUGH]: prints how many pixels of SHOT differ by more than 10 %
# from the closest frame in DIR, then that frame's name. The latest frames are tried
# first; with ENOUGH the search ends at the first frame that differs in no more pixels.
best_match() {
    local frame count best=999999999 best_frame=
    for frame in $(find "$2" -name 'frame-*.png' | sort -t- -k2 -n -r); do
        count=$(compare -metric AE -fuzz 10% "$1" "$frame" null: 2>&1) || true
        [[ "$count" =~ ^[0-9]+$ ]] || e2e_fail "compare $1 with $frame: $count"
        if [ "$count" -lt "$best" ]; then
            best=$count
            best_frame=$frame
        fi
        [ -z "${3:-}" ] || [ "$best" -gt "$3" ] || break
    done
    echo "$best $(basename "$best_frame")"
}
