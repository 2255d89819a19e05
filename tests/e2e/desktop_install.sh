#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a program that runs on its own: its
# /S plays under Xvfb with no CHRONIVEX_* variables and no source tree to fall back on,
# and the world clock's earth video and the video plugin come from the prefix, also when
# the prefix is moved to a folder whose name is no UTF-8. No installed file names the
# build or source folder outside its debug information, and the program holds no test
# fake. The hack (a link to the program), the hack description, the man page and the menu
# entry are installed where their readers look; the autostart entry names the installed
# program, and the README's command to enable it works; MATE's saver entry is left out,
# MATE running hacks only from /usr. The README's removal, after two installs, leaves the
# prefix as it was, its empty folders too.
source "$(dirname "$0")/lib/lib.sh"
export LC_ALL=C
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

prefix=$E2E_TMP/prefix
e2e_install "$prefix"
for file in bin/chronivex share/chronivex/Erde.avi share/chronivex/chronivex-idle.desktop \
    share/xscreensaver/config/chronivex.xml \
    share/man/man6/chronivex.6.gz share/applications/chronivex.desktop libexec/xscreensaver/chronivex \
    share/doc/chronivex/copyright share/doc/chronivex/changelog.gz; do
    [ -s "$prefix/$file" ] || e2e_fail "not installed: $file"
done
[ "$(readlink "$prefix/libexec/xscreensaver/chronivex")" = ../../bin/chronivex ] \
    || e2e_fail "the hack is no relative link to the program: $(ls -l "$prefix/libexec/xscreensaver/chronivex")"
grep -q '<screensaver name="chronivex"' "$prefix/share/xscreensaver/config/chronivex.xml" \
    && grep -q '<command arg="--root"/>' "$prefix/share/xscreensaver/config/chronivex.xml" \
    || e2e_fail "the hack description does not run chronivex --root"
[ ! -e "$prefix/share/applications/screensavers" ] || e2e_fail "MATE's saver entry is installed where MATE cannot run it"
! grep -q Screensaver "$prefix/share/applications/chronivex.desktop" || e2e_fail "the options' entry is a saver"
idle_entry=$prefix/share/chronivex/chronivex-idle.desktop
grep -qxF "Exec=$prefix/bin/chronivex --idle 600" "$idle_entry" \
    || e2e_fail "the autostart entry does not start the installed idle starter: $(cat "$idle_entry")"
for entry in "$prefix/share/applications/chronivex.desktop" "$idle_entry"; do
    desktop-file-validate "$entry" || e2e_fail "$entry is not a valid desktop entry"
done
man_page=$prefix/share/man/man6/chronivex.6.gz
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "the man page has faults: $warnings"
for section in SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
    MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q "^$section" || e2e_fail "the man page has no $section section"
done
changelog_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$source_dir/packaging/changelog" | head -n 1)" +%F)
zcat "$man_page" | head -n 1 | grep -qF "\"$changelog_date\"" \
    || e2e_fail "the man page is not dated $changelog_date: $(zcat "$man_page" | head -n 1)"

# The README's command that enables the idle starter, with the installed program first on
# the PATH.
home=$E2E_TMP/home
mkdir -p "$home"
HOME=$home PATH=$prefix/bin:/usr/bin:/bin sh -ec "$(sed -n '/^mkdir -p ~\/.config\/autostart$/,/^```$/{/^```$/!p}' "$source_dir/README.md")"
grep -qxF "Exec=$prefix/bin/chronivex --idle 300" "$home/.config/autostart/chronivex-idle.desktop" \
    || e2e_fail "the README's command did not enable the idle starter: $(ls -la "$home/.config/autostart")"

# Only debug information may name the folders the program was built in (the package
# strips it); nothing the program reads at run time does.
stripped=$E2E_TMP/stripped
cp -r "$prefix" "$stripped"
find "$stripped" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF && strip --strip-debug "$1"' sh {} \;
for tree in "$E2E_BUILD_DIR" "$source_dir"; do
    held=$(grep -rlF "$tree" "$stripped" || true)
    [ -z "$held" ] || e2e_fail "installed files name $tree: $held"
done
fakes=$("$source_dir/scripts/check-no-fakes" "$prefix/bin/chronivex" 2>&1) || e2e_fail "${fakes#FAIL: }"
# The installed program finds everything from its own folder, in any encoding.
moved=$E2E_TMP/$'moved-\xe9\xff'
mv "$prefix" "$moved"
prefix=$moved

e2e_start_xvfb 1024x768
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

# Installed twice into a prefix with empty folders of its own, then removed as the README
# says: the prefix is as it was.
again=$E2E_TMP/again
mkdir -p "$again/bin" "$again/share/man" "$again/lib"
tree() { (cd "$again" && find . | sort); }
before=$(tree)
e2e_install "$again"
e2e_install "$again"
removal=$(sed -n '/^xargs .*install_manifest.txt$/,/install_folders.txt$/p' "$source_dir/README.md" \
    | sed "s|sudo ||; s|build/|$E2E_TMP/|")
[ -n "$removal" ] || e2e_fail "the README gives no removal"
sh -ec "$removal"
[ "$(tree)" = "$before" ] || e2e_fail "the removal left: $(diff <(echo "$before") <(tree))"
echo "PASS"
