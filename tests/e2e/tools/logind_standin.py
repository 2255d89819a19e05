#!/usr/bin/python3
"""logind as the idle starter asks it, on the bus DBUS_SYSTEM_BUS_ADDRESS names (systemd
does not run in the tests): org.freedesktop.login1 with one session, "c1", for every
process. Its Manager answers GetSession and GetSessionByPID, keeps BlockInhibited from
the inhibitors Inhibit hands out (a pipe's end: the inhibitor lasts until its holder
closes it, as systemd-inhibit does), and says PrepareForSleep(true), then (false) a
second later, on Suspend. The session says Lock and Unlock on its methods of those
names and keeps LockedHint from SetLockedHint, as a locker sets it. Prints "ready" once
it owns its name; runs until it is killed."""
import os
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="h" direction="out"/>
    </method>
    <method name="Suspend"><arg type="b" direction="in"/></method>
    <property name="BlockInhibited" type="s" access="read"/>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <method name="Lock"/>
    <method name="Unlock"/>
    <method name="SetLockedHint"><arg type="b" direction="in"/></method>
    <property name="LockedHint" type="b" access="read"/>
    <signal name="Lock"/>
    <signal name="Unlock"/>
  </interface>
</node>
"""
MANAGER = "/org/freedesktop/login1"
SESSION = "/org/freedesktop/login1/session/c1"

node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
state = {"locked": False, "inhibitors": {}}
bus = None


def block_inhibited():
    kinds = []
    for what in state["inhibitors"].values():
        kinds += [kind for kind in what.split(":") if kind not in kinds]
    return ":".join(kinds)


def emit(path, interface, name, parameters=None):
    bus.emit_signal(None, path, interface, name, parameters)


def inhibitor_closed(fd, condition, what):
    del state["inhibitors"][fd]
    os.close(fd)
    return False


def manager_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "GetSession":
        if parameters.unpack()[0] != "c1":
            invocation.return_dbus_error("org.freedesktop.login1.NoSuchSession", "no such session")
            return
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))
    elif method == "GetSessionByPID":
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))
    elif method == "Inhibit":
        what = parameters.unpack()[0]
        held, handed = os.pipe()
        state["inhibitors"][held] = what
        GLib.io_add_watch(held, GLib.IO_HUP | GLib.IO_ERR, inhibitor_closed, what)
        fds = Gio.UnixFDList.new()
        fds.append(handed)
        os.close(handed)
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)), fds)
    elif method == "Suspend":
        invocation.return_value(None)
        emit(MANAGER, interface, "PrepareForSleep", GLib.Variant("(b)", (True,)))
        GLib.timeout_add(1000, lambda: emit(MANAGER, interface, "PrepareForSleep",
                                            GLib.Variant("(b)", (False,))) and False)


def session_call(connection, sender, path, interface, method, parameters, invocation):
    if method in ("Lock", "Unlock"):
        emit(SESSION, interface, method)
    elif method == "SetLockedHint":
        state["locked"] = parameters.unpack()[0]
    invocation.return_value(None)


def get_property(connection, sender, path, interface, name):
    if name == "BlockInhibited":
        return GLib.Variant("s", block_inhibited())
    return GLib.Variant("b", state["locked"])


def acquired(connection, name):
    print("ready", flush=True)


def main():
    global bus
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SYSTEM_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    bus.register_object(MANAGER, node.interfaces[0], manager_call, get_property, None)
    bus.register_object(SESSION, node.interfaces[1], session_call, get_property, None)
    Gio.bus_own_name_on_connection(bus, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE, acquired, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    sys.exit(main())
