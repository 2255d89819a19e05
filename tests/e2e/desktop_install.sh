#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a program that runs on its own: its
# /S plays under Xvfb with no CHRONIVEX_* variables and no source tree to fall back on,
# and the world clock's earth video and the video plugin come from the prefix, also when
# the prefix is moved to a folder whose name is no UTF-8. No installed file names the
# build or source folder outside its debug information. The hack (a link to the program), the hack description, the
# saver entry, the man page and the menu entry are installed where their readers look.
source "$(dirname "$0")/lib/lib.sh"
export LC_ALL=C
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

prefix=$E2E_TMP/prefix
cmake --install "$E2E_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" \
    || e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
for file in bin/chronivex share/chronivex/Erde.avi share/chronivex/chronivex-idle.desktop \
    share/xscreensaver/config/chronivex.xml \
    share/man/man1/chronivex.1.gz share/applications/chronivex.desktop \
    share/applications/screensavers/chronivex.desktop libexec/xscreensaver/chronivex \
    share/doc/chronivex/copyright share/doc/chronivex/changelog.gz; do
    [ -s "$prefix/$file" ] || e2e_fail "not installed: $file"
done
[ "$(readlink "$prefix/libexec/xscreensaver/chronivex")" = ../../bin/chronivex ] \
    || e2e_fail "the hack is no relative link to the program: $(ls -l "$prefix/libexec/xscreensaver/chronivex")"
grep -q '<screensaver name="chronivex"' "$prefix/share/xscreensaver/config/chronivex.xml" \
    && grep -q '<command arg="--root"/>' "$prefix/share/xscreensaver/config/chronivex.xml" \
    || e2e_fail "the hack description does not run chronivex --root"
saver=$prefix/share/applications/screensavers/chronivex.desktop
for line in "Name=Chronivex" "Exec=$prefix/libexec/xscreensaver/chronivex --root" \
    "TryExec=$prefix/libexec/xscreensaver/chronivex" "Categories=Screensaver;"; do
    grep -qxF "$line" "$saver" || e2e_fail "the saver entry has no line $line: $(cat "$saver")"
done
! grep -q Screensaver "$prefix/share/applications/chronivex.desktop" || e2e_fail "the options' entry is a saver"
grep -qxF "Exec=chronivex --idle 600" "$prefix/share/chronivex/chronivex-idle.desktop" \
    || e2e_fail "the autostart entry does not start the idle starter"
for entry in "$saver" "$prefix/share/applications/chronivex.desktop" "$prefix/share/chronivex/chronivex-idle.desktop"; do
    desktop-file-validate "$entry" || e2e_fail "$entry is not a valid desktop entry"
done
warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/chronivex.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "the man page has faults: $warnings"
for section in SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
    MANWIDTH=80 man -l "$prefix/share/man/man1/chronivex.1.gz" 2>/dev/null | grep -q "^$section" \
        || e2e_fail "the man page has no $section section"
done

# Only debug information may name the folders the program was built in (the package
# strips it); nothing the program reads at run time does.
stripped=$E2E_TMP/stripped
cp -r "$prefix" "$stripped"
find "$stripped" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF && strip --strip-debug "$1"' sh {} \;
for tree in "$E2E_BUILD_DIR" "$source_dir"; do
    held=$(grep -rlF "$tree" "$stripped" || true)
    [ -z "$held" ] || e2e_fail "installed files name $tree: $held"
done
# The installed program finds everything from its own folder, in any encoding.
moved=$E2E_TMP/$'moved-\xe9\xff'
mv "$prefix" "$moved"
prefix=$moved

e2e_start_xvfb 1024x768
home=$E2E_TMP/home
mkdir -p "$home/.config/Tavorin"
printf '[ScreenSaver]\nVideo=1\n' >"$home/.config/Tavorin/Tavorin.ini"
# The program is started from elsewhere, with only what any session has.
cd /
e2e_start env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    "$prefix/bin/chronivex" /S
show=$E2E_PID
win=$(e2e_wait_window "Screen Saver Main Form" 15)
sleep 1
# C opens the world clock, whose earth turns as the installed video.
xdotool key --window "$win" c
# open_files: the files the show holds open, one a line, as their bytes.
open_files() {
    local fd
    for fd in /proc/"$show"/fd/*; do
        readlink "$fd" 2>/dev/null || true
    done
}
video=
for i in $(seq 100); do
    video=$(open_files | grep -xF "$prefix/share/chronivex/Erde.avi" | head -n 1 || true)
    [ -n "$video" ] && break
    sleep 0.1
done
[ -n "$video" ] || e2e_fail "the installed program did not open its installed Erde.avi: $(open_files)"
grep -F "$prefix/lib/" "/proc/$show/maps" | grep -q libchronivex-video \
    || e2e_fail "the installed program did not load its installed video plugin: $(grep chronivex "/proc/$show/maps")"
! grep -qF "$E2E_BUILD_DIR" "/proc/$show/maps" || e2e_fail "the installed program loaded from the build folder"
sleep 3
kill -0 "$show" 2>/dev/null || e2e_fail "the installed show ended: $(cat "$E2E_TMP/stderr-$show")"
kill -TERM "$show"
e2e_wait_exit "$show" 5
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the installed show ended with $E2E_STATUS"
echo "PASS"
