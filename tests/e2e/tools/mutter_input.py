#!/usr/bin/python3
"""Keys for the tests on mutter, through its remote desktop on the session bus.

Commands on stdin, one a line; each is answered "done" on stdout once mutter has taken it:

  key KEYSYM    a key pressed and released (X keysym, as 0x78 for x)

It says "ready" once its session has started. mutter ends the session with the connection,
so it runs until stdin closes. A new session's first key may be lost while mutter's
virtual keyboard appears, so a Shift goes first, before "ready".
"""
import sys

from gi.repository import Gio, GLib

NAME = "org.gnome.Mutter.RemoteDesktop"
SHIFT = 0xFFE1

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, signature=None, *arguments):
    parameters = GLib.Variant(signature, arguments) if signature else None
    return bus.call_sync(NAME, path, interface, method, parameters, None, Gio.DBusCallFlags.NONE, 5000, None)


session = call("/org/gnome/Mutter/RemoteDesktop", NAME, "CreateSession").unpack()[0]


def key(keysym):
    for pressed in (True, False):
        call(session, NAME + ".Session", "NotifyKeyboardKeysym", "(ub)", keysym, pressed)


call(session, NAME + ".Session", "Start")
key(SHIFT)
print("ready", flush=True)

for line in sys.stdin:
    words = line.split()
    if words[0] == "key":
        key(int(words[1], 0))
    else:
        sys.exit(f"mutter_input: unknown command {line.strip()!r}")
    print("done", flush=True)
call(session, NAME + ".Session", "Stop")
