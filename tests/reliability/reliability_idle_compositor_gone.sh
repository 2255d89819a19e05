#!/usr/bin/env bash
# The Wayland compositor going away under the idle starter, on sway and on kwin_wayland:
# while it waits for the session to go idle and while its show plays. Each time the
# starter ends within 3 s with status 0 and its line "chronivex: the Wayland display ...
# has closed; the idle starter ends" (alone on stderr while it waited), its show is gone
# too, and nothing dumps core.
source "$(dirname "$0")/../e2e/lib/wayland_lib.sh"
source "$(dirname "$0")/../e2e/lib/idle_lib.sh"
export XDG_CONFIG_HOME=$E2E_TMP/config
ulimit -c unlimited
cd "$E2E_TMP"

for compositor in sway kwin; do
    for moment in waiting showing; do
        case=": $compositor gone while the starter was $moment"
        "wl_start_$compositor"
        show=
        if [ "$moment" = waiting ]; then
            idle_start 60
            sleep 1
        else
            idle_start 1
            show=$(idle_wait_show 5 "$case")
        fi
        kill -0 "$IDLE_PID" 2>/dev/null || e2e_fail "the starter ended before its compositor$case"
        line="chronivex: the Wayland display \"$WAYLAND_DISPLAY\" has closed; the idle starter ends"
        wl_stop_compositor
        e2e_wait_exit "$IDLE_PID" 3
        stderr=$E2E_TMP/stderr-$IDLE_PID
        echo "status $E2E_STATUS$case: $(cat "$stderr")"
        [ "$E2E_STATUS" -eq 0 ] || e2e_fail "status $E2E_STATUS$case"
        if [ -z "$show" ]; then
            [ "$(cat "$stderr")" = "$line" ] || e2e_fail "not the one line \"$line\"$case"
        else
            # The show shares the starter's stderr and says why it ended itself.
            grep -qxF "$line" "$stderr" || e2e_fail "no line \"$line\"$case"
            for i in $(seq 30); do
                kill -0 "$show" 2>/dev/null || break
                sleep 0.1
            done
            ! kill -0 "$show" 2>/dev/null || e2e_fail "the show still runs 3 s after its starter ended$case"
        fi
    done
done
! ls "$E2E_TMP"/core* >/dev/null 2>&1 || e2e_fail "core dump"
echo "PASS"
