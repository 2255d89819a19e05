# Helpers of the tests that run real screen-saver daemons; source it instead of lib.sh.
# The test script runs again in a mount and process namespace of its own: every helper
# the daemons start (a session bus, the hacks, an orphaned preview) ends with the test,
# and /usr is an overlay
# that holds this build installed as the package installs it (/usr/bin, the hack in
# /usr/libexec/xscreensaver, the .xml and .desktop files): the daemons find it where they
# look, and the machine's /usr stays as it was. The daemons refuse to run hacks as root:
# E2E_AS_USER runs a command as nobody, with the home E2E_HOME and nothing else of ours.
source "$(dirname "${BASH_SOURCE[0]}")/needs_root.sh"
e2e_needs_root "it lays this build over /usr in a mount namespace and runs the daemons as another user"
if [ -z "${E2E_USR_OVERLAY:-}" ]; then
    exec unshare --mount --pid --fork --mount-proc env E2E_USR_OVERLAY=1 bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/snap_match.sh"
trap 'umount -l /usr 2>/dev/null || true; e2e_cleanup' EXIT

mkdir -p "$E2E_TMP/usr/upper" "$E2E_TMP/usr/work"
mount -t overlay overlay -o "lowerdir=/usr,upperdir=$E2E_TMP/usr/upper,workdir=$E2E_TMP/usr/work" /usr \
    || e2e_fail "cannot lay an overlay over /usr"
e2e_install /usr

chmod 755 "$E2E_TMP"
E2E_HOME=$E2E_TMP/home
mkdir -p "$E2E_HOME" "$E2E_TMP/user-runtime"
chmod 700 "$E2E_TMP/user-runtime"
E2E_AS_USER=$E2E_TMP/as-user
cat >"$E2E_AS_USER" <<SCRIPT
#!/bin/sh
exec setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME=$E2E_HOME DISPLAY="\$DISPLAY" \
    USER=nobody LOGNAME=nobody PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR=$E2E_TMP/user-runtime "\$@"
SCRIPT
chmod 755 "$E2E_AS_USER"

# e2e_home_ready: hands the home (after the test wrote its files) to nobody.
e2e_home_ready() {
    chown -R nobody:nogroup "$E2E_HOME" "$E2E_TMP/user-runtime"
}

# e2e_wait_hack SECONDS: prints the pid of nobody's first chronivex process.
e2e_wait_hack() {
    local i pid
    for i in $(seq $(($1 * 10))); do
        pid=$(pgrep -u nobody -x chronivex | head -n 1 || true)
        if [ -n "$pid" ]; then
            echo "$pid"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no chronivex started within $1 s"
}
