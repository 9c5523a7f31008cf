#!/usr/bin/python3
"""A stand-in for systemd-logind: the few Manager and Session methods that end a session.

fake_logind.py ADDRESS RECORD REFUSE_FILE

Connects to the bus at ADDRESS, takes the name org.freedesktop.login1 and prints "ready" once it
has it. Every call is appended to RECORD as one line: the method name, then each argument as
type:value (b:true, s:text, u:number). While the file REFUSE_FILE exists every call is answered
with an org.freedesktop.DBus.Error.AccessDenied error instead (and still recorded).
Session objects are /org/freedesktop/login1/session/<id>; GetSessionByPID answers "_31".
CanHalt answers "challenge", CanReboot "yes" and CanPowerOff "na", so that each answer is seen.
"""
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.login1"
MANAGER = "org.freedesktop.login1.Manager"
SESSION = "org.freedesktop.login1.Session"
SESSION_ROOT = "/org/freedesktop/login1/session/"


class Refused(dbus.exceptions.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.AccessDenied"


def word(value):
    if isinstance(value, dbus.Boolean):
        return "b:" + ("true" if value else "false")
    if isinstance(value, dbus.UInt32):
        return "u:%d" % value
    if isinstance(value, dbus.String):
        return "s:" + str(value)
    return type(value).__name__ + ":" + str(value)


class Recorder:
    def __init__(self, record, refuse_file):
        self.record = record
        self.refuse_file = refuse_file

    def call(self, name, *args):
        with open(self.record, "a") as out:
            out.write(" ".join([name] + [word(a) for a in args]) + "\n")
        if os.path.exists(self.refuse_file):
            raise Refused("refused by the test")


class Manager(dbus.service.Object):
    def __init__(self, bus, recorder):
        super().__init__(bus, "/org/freedesktop/login1")
        self.recorder = recorder

    @dbus.service.method(MANAGER, in_signature="s")
    def TerminateSession(self, session):
        self.recorder.call("TerminateSession", session)

    @dbus.service.method(MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        self.recorder.call("GetSessionByPID", pid)
        return dbus.ObjectPath(SESSION_ROOT + "_31")

    @dbus.service.method(MANAGER, in_signature="", out_signature="s")
    def CanHalt(self):
        self.recorder.call("CanHalt")
        return "challenge"

    @dbus.service.method(MANAGER, in_signature="", out_signature="s")
    def CanReboot(self):
        self.recorder.call("CanReboot")
        return "yes"

    @dbus.service.method(MANAGER, in_signature="", out_signature="s")
    def CanPowerOff(self):
        self.recorder.call("CanPowerOff")
        return "na"

    @dbus.service.method(MANAGER, in_signature="b")
    def Halt(self, interactive):
        self.recorder.call("Halt", interactive)

    @dbus.service.method(MANAGER, in_signature="b")
    def Reboot(self, interactive):
        self.recorder.call("Reboot", interactive)

    @dbus.service.method(MANAGER, in_signature="b")
    def PowerOff(self, interactive):
        self.recorder.call("PowerOff", interactive)


class Session(dbus.service.Object):
    def __init__(self, bus, recorder, session_id):
        super().__init__(bus, SESSION_ROOT + session_id)
        self.recorder = recorder
        self.session_id = session_id

    @dbus.service.method(SESSION, in_signature="")
    def Terminate(self):
        self.recorder.call("Session.Terminate", dbus.String(self.session_id))


def main():
    address, record, refuse_file = sys.argv[1:4]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    recorder = Recorder(record, refuse_file)
    name = dbus.service.BusName(BUS_NAME, bus)
    objects = [Manager(bus, recorder), Session(bus, recorder, "_31")]
    print("ready", flush=True)
    loop = GLib.MainLoop()
    bus.call_on_disconnection(lambda _: loop.quit())
    loop.run()
    del name, objects


if __name__ == "__main__":
    main()
