#!/usr/bin/env bash
# The show started with odd standard files, as lockers start it: stderr a pipe nobody
# reads any more, and each of stdin, stdout and stderr closed alone, stdout and stderr
# together, all three. Each time the show draws its stage, keeps running past its first
# message on stderr (here the line about a missing earth video, after C), and ends as
# asked.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config CHRONIVEX_SYSTEM_DIR=$E2E_TMP/no-video/
mkdir -p "$XDG_CONFIG_HOME/Tavorin" "$CHRONIVEX_SYSTEM_DIR"
printf '[ScreenSaver]\nVideo=1\n' >"$XDG_CONFIG_HOME/Tavorin/Tavorin.ini"

# brightest FILE GEOMETRY: the largest channel value (0 to 1) in that part of a picture.
brightest() {
    convert "$1" -crop "$2" +repage -format '%[fx:maxima.r>maxima.g?max(maxima.r,maxima.b):max(maxima.g,maxima.b)]' info:
}

# What the show's standard files are, and the redirections that make them so.
cases=(
    # The reader of the pipe ends at once; the show is the only writer left.
    "stderr a pipe nobody reads|2> >(exit 0)"
    "stdin closed|<&-"
    "stdout closed|>&-"
    "stderr closed|2>&-"
    "stdout and stderr closed|>&- 2>&-"
    "all three closed|<&- >&- 2>&-"
)
for case in "${cases[@]}"; do
    what=${case%%|*}
    eval "\"\$CHRONIVEX\" /S ${case#*|} &"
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
        e2e_fail "$what: the show ended with status $status"
    fi
    # The 800 x 600 stage in the middle of the screen.
    e2e_screenshot "$E2E_TMP/shot.png"
    [ "$(brightest "$E2E_TMP/shot.png" 800x600+112+84)" != 0 ] || e2e_fail "$what: the stage is black"
    kill -TERM "$show"
    e2e_wait_exit "$show" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$what: the show ended with status $E2E_STATUS on SIGTERM"
    echo "$what: the stage is drawn"
done
echo "PASS"
