#!/usr/bin/python3
"""A stand-in desktop notification service: org.freedesktop.Notifications on a private bus.

fake_notifications.py ADDRESS RECORD

Connects to the bus at ADDRESS, takes the name org.freedesktop.Notifications and prints "ready"
once it has it. Every Notify and CloseNotification is appended to RECORD as one line of JSON:
{"method": "Notify", "id": 1, "app_name": ..., "app_icon": ..., "summary": ..., "body": ...,
"actions": [...], "urgency": 2, "desktop_entry": ...} or {"method": "CloseNotification", "id": 1}.
A test plays the user with io.github.pendulix.TestNotifications.Invoke(u id, s action_key):
ActionInvoked, then NotificationClosed (reason 2, dismissed), as a real service sends them.
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = "org.freedesktop.Notifications"
TEST_INTERFACE = "io.github.pendulix.TestNotifications"
DISMISSED = 2
CLOSED_BY_CALL = 3


class Service(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, PATH)
        self.record = record
        self.next_id = 1
        self.open = set()

    def write(self, entry):
        with open(self.record, "a") as out:
            out.write(json.dumps(entry) + "\n")

    @dbus.service.method(INTERFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(INTERFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("fake_notifications", "pendulix tests", "1", "1.2")

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        notification_id = replaces_id or self.next_id
        if not replaces_id:
            self.next_id += 1
        self.open.add(notification_id)
        urgency = hints.get("urgency")
        self.write({
            "method": "Notify",
            "id": int(notification_id),
            "app_name": str(app_name),
            "app_icon": str(app_icon),
            "summary": str(summary),
            "body": str(body),
            "actions": [str(a) for a in actions],
            "urgency": None if urgency is None else int(urgency),
            "desktop_entry": str(hints.get("desktop-entry", "")),
            "timeout": int(timeout),
        })
        return dbus.UInt32(notification_id)

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def CloseNotification(self, notification_id):
        self.write({"method": "CloseNotification", "id": int(notification_id)})
        if notification_id in self.open:
            self.open.discard(notification_id)
            self.NotificationClosed(notification_id, CLOSED_BY_CALL)

    @dbus.service.signal(INTERFACE, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.signal(INTERFACE, signature="us")
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.method(TEST_INTERFACE, in_signature="us", out_signature="")
    def Invoke(self, notification_id, action_key):
        self.ActionInvoked(notification_id, action_key)
        if notification_id in self.open:
            self.open.discard(notification_id)
            self.NotificationClosed(notification_id, DISMISSED)


def main():
    address, record = sys.argv[1:3]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    service = Service(bus, record)
    name = dbus.service.BusName(BUS_NAME, bus)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    bus.call_on_disconnection(lambda _: loop.quit())
    loop.run()
    del name, service


if __name__ == "__main__":
    main()
