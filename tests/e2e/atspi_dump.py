#!/usr/bin/python3
"""Prints the accessibility tree of a running program, as a screen reader sees it.

    /usr/bin/python3 tests/e2e/atspi_dump.py [APP_NAME] [--wait SECONDS]

One line per accessible object, indented by depth: role, object name in quotes, then
description=, text= (through the Text interface) and value= where the object has them, and
the states focused/showing. Run it on the same session bus as the program (for example
inside one dbus-run-session with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 set for the program).
Exit status 1 when no application of that name is on the bus within the wait.
"""
import sys
import time

import pyatspi


def find_application(name, wait):
    deadline = time.monotonic() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (not name or app.name == name):
                return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def describe(node):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append("description=" + repr(node.description))
    try:
        text = node.queryText()
        parts.append("text=" + repr(text.getText(0, text.characterCount)))
    except NotImplementedError:
        pass
    try:
        parts.append("value=" + repr(node.queryValue().currentValue))
    except NotImplementedError:
        pass
    states = node.getState()
    for state, label in ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_SHOWING, "showing")):
        if states.contains(state):
            parts.append(label)
    return " ".join(parts)


def dump(node, depth=0):
    print("  " * depth + describe(node))
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def main(argv):
    args = list(argv[1:])
    wait = 10.0
    if "--wait" in args:
        index = args.index("--wait")
        wait = float(args[index + 1])
        del args[index : index + 2]
    app = find_application(args[0] if args else "", wait)
    if app is None:
        print("no such application on the accessibility bus", file=sys.stderr)
        return 1
    dump(app)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
