#!/usr/bin/python3
"""A video player as the idle starter meets it: calls org.freedesktop.ScreenSaver's
Inhibit on the session bus, on the object path given (/org/freedesktop/ScreenSaver or
/ScreenSaver), prints "inhibited COOKIE" and stays connected; SIGUSR1 makes it call
UnInhibit and print "released"; it runs until it is killed, which ends its connection."""
import signal
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
path = sys.argv[1]


def call(method, parameters, reply):
    return bus.call_sync("org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver", method, parameters,
                         GLib.VariantType.new(reply), Gio.DBusCallFlags.NONE, 5000, None)


cookie = call("Inhibit", GLib.Variant("(ss)", ("player", "playing a film")), "(u)").unpack()[0]
print("inhibited", cookie, flush=True)


def release():
    call("UnInhibit", GLib.Variant("(u)", (cookie,)), "()")
    print("released", flush=True)
    return False


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, release)
GLib.MainLoop().run()
