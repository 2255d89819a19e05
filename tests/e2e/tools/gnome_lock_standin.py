#!/usr/bin/python3
"""GNOME Shell's screen lock as the idle starter asks it, on the session bus (GNOME's lock
cannot run in the tests): org.gnome.ScreenSaver at /org/gnome/ScreenSaver, whose Lock()
locks and SetActive(b) locks or unlocks, each saying ActiveChanged, and whose GetActive()
says whether it is locked. Prints "ready" once it owns its name; runs until it is killed."""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.gnome.ScreenSaver">
    <method name="Lock"/>
    <method name="SetActive"><arg type="b" direction="in"/></method>
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>
"""
PATH = "/org/gnome/ScreenSaver"
state = {"active": False}


def set_active(connection, active):
    if state["active"] != active:
        state["active"] = active
        connection.emit_signal(None, PATH, "org.gnome.ScreenSaver", "ActiveChanged", GLib.Variant("(b)", (active,)))


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "GetActive":
        invocation.return_value(GLib.Variant("(b)", (state["active"],)))
        return
    set_active(connection, True if method == "Lock" else parameters.unpack()[0])
    invocation.return_value(None)


def acquired(connection, name):
    connection.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0], call, None, None)


def owned(connection, name):
    print("ready", flush=True)


def lost(connection, name):
    sys.exit("gnome_lock_standin: cannot own org.gnome.ScreenSaver")


Gio.bus_own_name(Gio.BusType.SESSION, "org.gnome.ScreenSaver", Gio.BusNameOwnerFlags.NONE, acquired, owned, lost)
GLib.MainLoop().run()
