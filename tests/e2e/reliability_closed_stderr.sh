#!/usr/bin/env bash
# A show whose stderr is a pipe nobody reads any more keeps running past its first
# message (here the line about a missing earth video, after C), and ends as asked.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config CHRONIVEX_SYSTEM_DIR=$E2E_TMP/no-video/
mkdir -p "$XDG_CONFIG_HOME/Tavorin" "$CHRONIVEX_SYSTEM_DIR"
printf '[ScreenSaver]\nVideo=1\n' >"$XDG_CONFIG_HOME/Tavorin/Tavorin.ini"

# The reader of the pipe ends at once; the show is the only writer left.
"$CHRONIVEX" /S 2> >(exit 0) &
show=$!
E2E_PIDS+=("$show")
win=$(e2e_wait_window "Screen Saver Main Form" 15)
sleep 1
xdotool key --window "$win" c
# The video is missing: the segment says so on stderr when its earth appears.
sleep 6
if ! kill -0 "$show" 2>/dev/null; then
    status=0
    wait "$show" || status=$?
    e2e_fail "the show ended with status $status at its first message"
fi
kill -TERM "$show"
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the show ended with status $E2E_STATUS on SIGTERM"
echo "PASS"
