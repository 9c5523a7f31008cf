#!/usr/bin/python3
"""Reads a running Pendulix as a screen reader does, over AT-SPI.

atspi_probe.py [--focus NAME] [--wait-label TEXT]
atspi_probe.py --wait-tooltip TEXT
Prints one line per accessible object of the program: its role and its name, tab-separated.
--focus gives the keyboard focus to the push button named NAME first; --wait-label waits (up to
ten seconds) until a label shows TEXT and exits 3 when none does. --wait-tooltip waits (up to
fifteen seconds) until one of the program's windows is a tooltip showing TEXT, prints the
tooltips it saw and exits 3 when none showed TEXT.
"""
import sys
import time

import pyatspi


def find_app(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, out, depth=0):
    if node is None or depth > 40 or len(out) > 5000:
        return
    try:
        out.append((node.getRoleName(), node.name or "", node))
        for child in node:
            walk(child, out, depth + 1)
    except Exception:  # an object that went away while we looked
        pass


def wait_tooltip(app, text):
    """Tooltips are windows of their own: only the program's top-level objects are read."""
    seen = []
    deadline = time.time() + 15
    while True:
        try:
            for child in app:
                if child is not None and child.getRoleName() == "tool tip":
                    name = child.name or ""
                    if name not in seen:
                        seen.append(name)
        except Exception:  # a tooltip that went away while we looked
            pass
        if text in seen or time.time() > deadline:
            break
        time.sleep(0.1)
    for name in seen:
        print("tool tip\t" + name.replace("\n", " ").replace("\t", " "))
    return 0 if text in seen else 3


def main():
    args = sys.argv[1:]
    focus = args[args.index("--focus") + 1] if "--focus" in args else None
    wait_label = args[args.index("--wait-label") + 1] if "--wait-label" in args else None
    app = find_app("pendulix")
    if app is None:
        print("no pendulix on the accessibility bus", file=sys.stderr)
        return 2
    if "--wait-tooltip" in args:
        return wait_tooltip(app, args[args.index("--wait-tooltip") + 1])
    nodes = []
    walk(app, nodes)
    if focus is not None:
        for role, name, node in nodes:
            if role == "push button" and name == focus:
                node.queryComponent().grabFocus()
                break
        else:
            print("no push button named " + focus, file=sys.stderr)
            return 4
    if wait_label is not None:
        deadline = time.time() + 10
        while True:
            nodes = []
            walk(app, nodes)
            if any(role == "label" and name == wait_label for role, name, _ in nodes):
                break
            if time.time() > deadline:
                for role, name, _ in nodes:
                    if role == "label":
                        print("label\t" + name.replace("\n", " "), file=sys.stderr)
                return 3
            time.sleep(0.2)
    for role, name, _ in nodes:
        print(role + "\t" + name.replace("\n", " ").replace("\t", " "))
    return 0


if __name__ == "__main__":
    sys.exit(main())
