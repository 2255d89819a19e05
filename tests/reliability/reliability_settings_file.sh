#!/usr/bin/env bash
# The settings file in odd states, on the real program. A FIFO in its place reads as "not
# there": /S and /C open their windows and end on SIGTERM within 2 s, /P and /A without a
# window id end with status 1 by themselves, and the FIFO stays. A lock that is a folder makes OK say "could not be
# saved" within 2 s, the dialog stays and the file is untouched. A file with a line
# nobody can read is kept as Tavorin.ini.bad after OK, and the new file differs from the
# old one only in its Video line, Latin-1 comment and all. A lock that a run with sudo left
# in a user's folder: OK of that user stores when the lock may be read and removes it, and
# says why when it may not. A refusal naming folders of markup and of 250 characters: the
# box lies inside the screen with room for a window manager's frame.
source "$(dirname "$0")/../e2e/lib/lib.sh"

e2e_start_xvfb 1024x768
export XDG_CONFIG_HOME=$E2E_TMP/config
folder=$XDG_CONFIG_HOME/Tavorin
settings=$folder/Tavorin.ini
mkdir -p "$folder"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# e2e_click WINDOW X Y: a left click at a point of the window's client area.
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# message_box WHAT DIALOG: the message box beside the dialog, which must come within 2 s
# of OK; prints its id. It carries the dialog's caption: two windows of that title.
message_box() {
    local start_ms id
    start_ms=$(now_ms)
    until [ "$(e2e_windows "Chronivex Optionen" | wc -l)" -eq 2 ]; do
        [ $(($(now_ms) - start_ms)) -lt 2000 ] || e2e_fail "no message within 2 s of OK: $1"
        sleep 0.05
    done
    echo "$1, OK to the message: $(($(now_ms) - start_ms)) ms" >&2
    for id in $(e2e_windows "Chronivex Optionen"); do
        [ "$id" = "$2" ] || echo "$id"
    done
}

# A FIFO as the settings file: nothing opens it, nothing waits on it.
mkfifo "$settings"
for mode in /S /C; do
    case $mode in
    /S) title="Screen Saver Main Form" ;;
    /C) title="Chronivex Optionen" ;;
    esac
    e2e_start "$CHRONIVEX" $mode
    pid=$E2E_PID
    e2e_wait_window "$title" 15 >/dev/null
    start_ms=$(now_ms)
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 2
    echo "$mode with a FIFO settings file, SIGTERM to end: $(($(now_ms) - start_ms)) ms"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$mode with a FIFO settings file ended with $E2E_STATUS"
done
# /P and /A read the setting first, then find no window id.
for mode in /P /A; do
    e2e_start "$CHRONIVEX" $mode
    e2e_wait_exit "$E2E_PID" 5
    [ "$E2E_STATUS" -eq 1 ] && grep -q "^chronivex: $mode without a window id" "$E2E_TMP/stderr-$E2E_PID" \
        || e2e_fail "$mode with a FIFO settings file ended with $E2E_STATUS: $(cat "$E2E_TMP/stderr-$E2E_PID")"
done
[ -p "$settings" ] || e2e_fail "the FIFO was replaced"
rm "$settings"

# A lock that is a folder: OK tells the user at once; the dialog stays open.
printf '[ScreenSaver]\nVideo=0\n' >"$settings"
cp "$settings" "$E2E_TMP/before.ini"
mkdir "$settings.lock"
e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
# Check1 spans 40..169 x 24..57, OKBUT 16..89 x 72..97 (pixels of the client area).
e2e_click "$win" 50 40
e2e_click "$win" 52 84
message_box "a lock folder" "$win" >/dev/null
kill -0 "$dialog" 2>/dev/null || e2e_fail "the dialog ended although nothing was stored"
cmp -s "$settings" "$E2E_TMP/before.ini" || e2e_fail "the settings file changed: $(cat "$settings")"
kill -TERM "$dialog"
e2e_wait_exit "$dialog" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the dialog ended with $E2E_STATUS"
rmdir "$settings.lock"

# A line without "=" (and a Latin-1 comment): the old file is kept beside the new one.
printf '[ScreenSaver]\nVideo=0\nthis line has no equals sign\n; Kommentar f\374r mich\n' >"$settings"
cp "$settings" "$E2E_TMP/before.ini"
e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
e2e_click "$win" 50 40
e2e_click "$win" 52 84
e2e_wait_exit "$dialog" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "OK ended the program with $E2E_STATUS"
cmp -s "$settings.bad" "$E2E_TMP/before.ini" || e2e_fail "Tavorin.ini.bad does not hold the old file"
sed 's/^Video=0$/Video=1/' "$E2E_TMP/before.ini" >"$E2E_TMP/expected.ini"
cmp -s "$settings" "$E2E_TMP/expected.ini" || e2e_fail "OK changed more than the Video line: $(od -c "$settings")"
# A lock of the superuser's in the folder of a user who is not (a run with sudo left it).
if [ "$(id -u)" -eq 0 ]; then
    user=$E2E_TMP/user
    mkdir -p "$user/config/Tavorin" "$user/runtime"
    printf '[ScreenSaver]\nVideo=0\n; mine\n' >"$user/config/Tavorin/Tavorin.ini"
    cp "$user/config/Tavorin/Tavorin.ini" "$E2E_TMP/before.ini"
    chown -R nobody:nogroup "$user"
    chmod 700 "$user/runtime"
    chmod 755 "$E2E_TMP"
    # The build folder may be private to the superuser: the user runs a copy of the
    # program (the dialog needs nothing beside it).
    mkdir -m 755 "$E2E_TMP/bin"
    cp "$CHRONIVEX" "$E2E_TMP/bin/chronivex"
    chmod 755 "$E2E_TMP/bin/chronivex"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
        env HOME="$user" XDG_CONFIG_HOME="$user/config" XDG_RUNTIME_DIR="$user/runtime" "$E2E_TMP/bin/chronivex")
    lock=$user/config/Tavorin/Tavorin.ini.lock

    # One the user may read: locked read-only, the choice stored, the lock removed.
    printf '4242\nchronivex\n' >"$lock"
    chmod 644 "$lock"
    e2e_start "${as_user[@]}" /C
    dialog=$E2E_PID
    win=$(e2e_wait_window "Chronivex Optionen" 15)
    e2e_click "$win" 50 40
    e2e_click "$win" 52 84
    e2e_wait_exit "$dialog" 5
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "OK over the superuser's lock ended with $E2E_STATUS"
    sed 's/^Video=0$/Video=1/' "$E2E_TMP/before.ini" >"$E2E_TMP/expected.ini"
    cmp -s "$user/config/Tavorin/Tavorin.ini" "$E2E_TMP/expected.ini" \
        || e2e_fail "OK over the superuser's lock stored: $(cat "$user/config/Tavorin/Tavorin.ini")"
    [ ! -e "$lock" ] || e2e_fail "the superuser's lock was left after the save"

    # One the user may not read: OK says why, the dialog stays, the lock and the file too.
    cp "$user/config/Tavorin/Tavorin.ini" "$E2E_TMP/before.ini"
    printf '4242\nchronivex\n' >"$lock"
    chmod 600 "$lock"
    e2e_start "${as_user[@]}" /C
    dialog=$E2E_PID
    win=$(e2e_wait_window "Chronivex Optionen" 15)
    e2e_click "$win" 52 84
    message_box "the superuser's lock that may not be read" "$win" >/dev/null
    kill -0 "$dialog" 2>/dev/null || e2e_fail "the dialog ended although nothing was stored"
    cmp -s "$user/config/Tavorin/Tavorin.ini" "$E2E_TMP/before.ini" || e2e_fail "the settings file changed"
    [ "$(stat -c %U "$lock")" = root ] || e2e_fail "the superuser's lock was replaced"
    kill -TERM "$dialog"
    e2e_wait_exit "$dialog" 5
else
    echo "not the superuser: a lock of another user's is not tried here"
fi

# Folders named with markup and with 250 characters, the settings folder a file: the box
# that says so wraps the names inside the screen, leaving room for a window manager's
# frame (it was as wide as the screen, 1024 pixels).
long=$(printf 'n%.0s' $(seq 250))
export XDG_CONFIG_HOME="$E2E_TMP/<h1>big</h1>/$long"
mkdir -p "$XDG_CONFIG_HOME"
: >"$XDG_CONFIG_HOME/Tavorin"
e2e_start "$CHRONIVEX" /C
dialog=$E2E_PID
win=$(e2e_wait_window "Chronivex Optionen" 15)
e2e_click "$win" 52 84
box=$(message_box "a settings folder that is a file" "$win")
read -r x y width height <<<"$(e2e_geometry "$box")"
echo "the message box: ${width}x$height at $x,$y on a screen of 1024x768"
[ "$x" -ge 8 ] && [ $((x + width)) -le 1016 ] && [ "$y" -ge 8 ] && [ $((y + height)) -le 760 ] \
    || e2e_fail "the message box ${width}x$height at $x,$y leaves no room for a frame on the screen"
kill -TERM "$dialog"
e2e_wait_exit "$dialog" 5
echo "PASS"
