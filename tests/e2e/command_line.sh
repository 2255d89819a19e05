#!/usr/bin/env bash
# What a newcomer types first. --help and -h print the usage, --version the changelog's
# version, each with status 0 and nothing on stderr. A switch the program does not know
# starts nothing: one line on stderr names it and --help, status 2, no window. /P and /A
# with an id that names no window (the hex form xwininfo prints, text, an id of no window,
# none at all) say in one line what the id read as, status 1, no window; the same window
# in decimal takes the preview.
source "$(dirname "$0")/lib/lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config

e2e_start_xvfb 640x480

# run ARGS...: the program's status, stdout and stderr in status, out, err.
run() {
    status=0
    timeout 10 "$CHRONIVEX" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    out=$(cat "$E2E_TMP/out")
    err=$(cat "$E2E_TMP/err")
}

# no_window WHAT: no window of the program is mapped.
no_window() {
    [ -z "$(xdotool search --onlyvisible --class chronivex 2>/dev/null)" ] || e2e_fail "$1 showed a window"
}

for question in --help -h; do
    run $question
    [ "$status" -eq 0 ] && [ -z "$err" ] || e2e_fail "$question: status $status, stderr: $err"
    for part in "Usage: chronivex" "/P ID" "--window-id ID" "--idle SECONDS" "Tavorin.ini" "man 6 chronivex"; do
        grep -qF -- "$part" "$E2E_TMP/out" || e2e_fail "$question does not say $part: $out"
    done
done
version=$(sed -n '1s/^chronivex (\([^)]*\)).*/\1/p' "$(dirname "$0")/../../packaging/changelog")
run --version
[ "$status" -eq 0 ] && [ -z "$err" ] && [ "$out" = "chronivex $version" ] \
    || e2e_fail "--version: status $status, \"$out\", not \"chronivex $version\"; stderr: $err"

# ARGUMENTS|THE SWITCH NAMED
while IFS='|' read -r arguments named; do
    # shellcheck disable=SC2086
    run $arguments
    expected="chronivex: unknown switch \"$named\"; see chronivex --help"
    [ "$status" -eq 2 ] && [ "$err" = "$expected" ] && [ -z "$out" ] \
        || e2e_fail "chronivex $arguments: status $status, stderr \"$err\", not \"$expected\""
done <<'TABLE'
--bogus|--bogus
/Z|/Z
-s|-s
--idle=5|--idle=5
--window-id=0x400003|--window-id=0x400003
--root --bogus|--bogus
TABLE
no_window "an unknown switch"

e2e_start xmessage -name chronivex-preview-host -geometry 120x90+40+30 "preview host"
host=$(e2e_wait_window chronivex-preview-host 10)
hex=$(printf '0x%x' "$host")
rule="takes the window id in decimal or &H hex, as the settings program passes it"
# ARGUMENTS|THE LINE AFTER "chronivex: "
while IFS='|' read -r arguments line; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 1 ] && [ "$err" = "chronivex: $line" ] \
        || e2e_fail "chronivex $arguments: status $status, stderr \"$err\", not \"chronivex: $line\""
done <<TABLE
/P $hex|"$hex" reads as 0: /P $rule
/P zz|"zz" reads as 0: /P $rule
/P 0xdeadbeef|"0xdeadbeef" reads as 0: /P $rule
/P 12345|"12345" reads as 12345: no window has that id
/P|/P without a window id: /P $rule
/A $hex|"$hex" reads as 0: /A $rule
/A 12345|"12345" reads as 12345: no window has that id
TABLE
no_window "a window id of no window"

# The same window in decimal: the preview's picture sits in it.
e2e_start "$CHRONIVEX" /P "$((host))"
preview=$E2E_PID
for i in $(seq 100); do
    xwininfo -id "$host" -children | grep -q '"chronivex"' && break
    sleep 0.1
done
xwininfo -id "$host" -children | grep -q '"chronivex"' || e2e_fail "/P $((host)) put no picture into the window"
kill -TERM "$preview"
e2e_wait_exit "$preview" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "/P $((host)) ended with $E2E_STATUS"
echo "PASS"
