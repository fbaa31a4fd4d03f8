"""What the end-to-end drivers share: finding the calculator on the
accessibility bus, and using its controls."""
import sys
import time

import pyatspi

APP_NAME = "VK Calculator"


def find_app():
    """The running calculator, once it has shown its window on the bus."""
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME and app.childCount:
                return app
        time.sleep(0.05)
    sys.exit("the calculator never appeared on the accessibility bus")


def do_action(acc, action):
    """Runs a control's action ("Press", "Toggle"...) as a screen reader would."""
    act = acc.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == action:
            act.doAction(i)
            return
    sys.exit(f"{acc.name!r} offers no {action!r}")
