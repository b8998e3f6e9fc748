#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives a program through the AT-SPI accessibility bus, as assistive technology does.

As a script:
  atspi_driver.py tree  --pid PID
      waits until the program's window is on the bus and prints its tree as JSON
  atspi_driver.py press --pid PID --name NAME
      presses the push button NAME through its Press action, waits until the
      press has ended and prints the description changes it caused, as JSON
  atspi_driver.py act --pid PID --role ROLE --name NAME --action ACTION
      waits until an object of that role and name is on the bus (a menu that
      is opening), does its action ACTION and prints the object, as JSON
Or imported: application(), tree(), find(), press(), act().

It reaches the bus that the session in DBUS_SESSION_BUS_ADDRESS announces (or
AT_SPI_BUS_ADDRESS). It runs no main loop of its own: events are dispatched
only while a call waits for them, so every read goes to the program itself.
Exit status: 0 done, 1 the program or the control is not there or did not
answer in time, 2 wrong use, 3 pyatspi cannot be imported.
"""

import argparse
import json
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:  # pragma: no cover - the message is the point
    print(f"atspi_driver: pyatspi cannot be imported ({error}); "
          "tools/install-deps.sh installs python3-pyatspi", file=sys.stderr)
    sys.exit(3)

DESCRIPTION_CHANGED = "object:property-change:accessible-description"
POLL_SECONDS = 0.01


class DriverError(Exception):
    """The program or a control is not on the bus as expected."""


def dispatch(seconds=0.0):
    """Lets the events that have arrived (and, for `seconds`, those arriving) reach their listeners."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(POLL_SECONDS)


def application(pid, timeout):
    """The program's application object, once it shows a window."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except GLib.GError:
                continue  # an application that went away while we looked
        if time.monotonic() >= deadline:
            raise DriverError(f"no application of process {pid} with a window on the bus")
        time.sleep(POLL_SECONDS * 10)


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def states(accessible):
    return sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())


def tree(accessible):
    """An accessible and everything below it, as plain data."""
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "states": states(accessible),
        "actions": actions(accessible),
        "children": [tree(accessible.getChildAtIndex(i)) for i in range(accessible.childCount)],
    }


def find(root, role, name):
    """The first accessible below `root` of that role and name."""
    found = pyatspi.findDescendant(root, lambda a: a.getRoleName() == role and a.name == name)
    if found is None:
        raise DriverError(f"no {role} named {name!r}")
    return found


def wait_for_state(accessible, state, present, timeout, what):
    deadline = time.monotonic() + timeout
    while accessible.getState().contains(state) != present:
        if time.monotonic() >= deadline:
            raise DriverError(what)
        time.sleep(POLL_SECONDS)


def press(app, name, timeout):
    """Presses the push button `name` through its Press action and returns when the
    press has ended: the button went down and came up again. Returns the objects
    whose description the program said had changed meanwhile, in order (the new
    text is read from the object: not every toolkit sends it with the event)."""
    button = find(app, "push button", name)
    names = actions(button)
    if "Press" not in names:
        raise DriverError(f"the push button {name!r} has no Press action, only {names}")
    changes = []

    def seen(event):
        if event.host_application == app:
            changes.append({"role": event.source.getRoleName(), "name": event.source.name})

    pyatspi.Registry.registerEventListener(seen, DESCRIPTION_CHANGED)
    try:
        if not button.queryAction().doAction(names.index("Press")):
            raise DriverError(f"the push button {name!r} refused its Press action")
        wait_for_state(button, pyatspi.STATE_PRESSED, True, timeout,
                       f"the push button {name!r} did not go down")
        wait_for_state(button, pyatspi.STATE_PRESSED, False, timeout,
                       f"the push button {name!r} did not come up")
        # The program sent its events before it answered that the button was up.
        dispatch()
    finally:
        pyatspi.Registry.deregisterEventListener(seen, DESCRIPTION_CHANGED)
    return changes


def act(app, role, name, action, timeout):
    """Does `action` of the first object of that role and name, once there is one."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            target = find(app, role, name)
            break
        except DriverError:
            if time.monotonic() >= deadline:
                raise
            time.sleep(POLL_SECONDS * 10)
    names = actions(target)
    if action not in names:
        raise DriverError(f"the {role} {name!r} has no {action} action, only {names}")
    result = tree(target)
    if not target.queryAction().doAction(names.index(action)):
        raise DriverError(f"the {role} {name!r} refused its {action} action")
    return result


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("command", choices=["tree", "press", "act"])
    parser.add_argument("--pid", type=int, required=True, help="the program's process")
    parser.add_argument("--name", help="the push button to press, the object to act on")
    parser.add_argument("--role", help="the role of the object to act on")
    parser.add_argument("--action", help="the action to do")
    parser.add_argument("--timeout", type=float, default=20.0, help="seconds to wait for anything")
    args = parser.parse_args(argv)
    try:
        app = application(args.pid, args.timeout)
        if args.command == "tree":
            result = tree(app)
        elif args.command == "act":
            if not (args.role and args.name and args.action):
                parser.error("act needs --role, --name and --action")
            result = act(app, args.role, args.name, args.action, args.timeout)
        else:
            if not args.name:
                parser.error("press needs --name")
            result = {"descriptionChanges": press(app, args.name, args.timeout)}
    except (DriverError, GLib.GError) as error:
        print(f"atspi_driver: {error}", file=sys.stderr)
        return 1
    json.dump(result, sys.stdout, ensure_ascii=False, indent=1)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
