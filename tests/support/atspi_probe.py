#!/usr/bin/python3
"""Reads a running Pendulix as a screen reader does, over AT-SPI.

atspi_probe.py [--focus NAME] [--wait-label TEXT]
atspi_probe.py --wait-tooltip TEXT
atspi_probe.py --do ROLE NAME [--do ROLE NAME ...] [--states]
Prints one line per accessible object of the program: its role and its name, tab-separated.
--focus gives the keyboard focus to the push button named NAME first; --wait-label waits (up to
ten seconds) until a label shows TEXT and exits 3 when none does. --wait-tooltip waits (up to
fifteen seconds) until one of the program's windows is a tooltip showing TEXT, prints the
tooltips it saw and exits 3 when none showed TEXT. --do runs the first action (press, click)
of every object with that role and name, as a screen reader's "activate" does, wherever it is in
the tree (also inside a menu that was never opened), and exits 5 when one is missing. --states
adds a third column: "showing" for an object whose state says it shows, else "-".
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


def do_actions(nodes, wanted):
    """Runs the first action of each (role, name); returns the pairs that were not found."""
    missing = []
    for role, name in wanted:
        found = False
        for r, n, node in nodes:
            if r == role and n == name:
                found = True
                try:
                    action = node.queryAction()
                    if action.nActions > 0:
                        action.doAction(0)
                except Exception:  # no action interface: nothing to run
                    pass
        if not found:
            missing.append((role, name))
    return missing


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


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
    if "--do" in args:
        wanted = [(args[i + 1], args[i + 2]) for i, a in enumerate(args) if a == "--do"]
        missing = do_actions(nodes, wanted)
        for role, name in missing:
            print("no " + role + " named " + name, file=sys.stderr)
        time.sleep(0.5)  # the program acts on the requests before the tree is read again
        nodes = []
        walk(app, nodes)
        if missing:
            return 5
    states = "--states" in args
    for role, name, node in nodes:
        line = role + "\t" + name.replace("\n", " ").replace("\t", " ")
        if states:
            line += "\t" + ("showing" if showing(node) else "-")
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
