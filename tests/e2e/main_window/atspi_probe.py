#!/usr/bin/python3
"""Reads a running Pendulix as a screen reader does, over AT-SPI.

atspi_probe.py [--focus NAME] [--wait-label TEXT]
Prints one line per accessible object of the program: its role and its name, tab-separated.
--focus gives the keyboard focus to the push button named NAME first; --wait-label waits (up to
ten seconds) until a label shows TEXT and exits 3 when none does.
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


def main():
    args = sys.argv[1:]
    focus = args[args.index("--focus") + 1] if "--focus" in args else None
    wait_label = args[args.index("--wait-label") + 1] if "--wait-label" in args else None
    app = find_app("pendulix")
    if app is None:
        print("no pendulix on the accessibility bus", file=sys.stderr)
        return 2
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
