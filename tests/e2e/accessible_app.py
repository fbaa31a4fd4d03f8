"""What the end-to-end drivers share: finding the calculator on the
accessibility bus."""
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
