"""What the end-to-end drivers share: finding the calculator on the
accessibility bus, using its controls, and waiting for what should happen.

Every wait ends as soon as the awaited value, event or words come, and gives
up after a deadline per step that a busy two-core machine stays well within;
the test then says what it awaited and what came instead, and stops there:
the steps after it build on it, and waiting them out would only put off the
message."""
import subprocess
import sys
import time

import pyatspi

APP_NAME = "VK Calculator"
DEADLINE = 60.0  # seconds, for each step

# A call into the program waits for its answer as long as a wait does
# (libatspi gives up after 0.8 s, which a busy machine can take).
pyatspi.setTimeout(int(DEADLINE * 1000), int(DEADLINE * 1000))


def wait_for(read, done, timeout=DEADLINE):
    """Reads until done(value) holds or the deadline passes; returns the last
    value read, for the caller to check and report."""
    deadline = time.monotonic() + timeout
    value = read()
    while not done(value) and time.monotonic() < deadline:
        time.sleep(0.05)
        value = read()
    return value


def fail(what):
    """Ends the test at its first failed step, saying what was awaited and what came instead."""
    print(f"FAIL {what}", flush=True)
    sys.exit(1)


def find_app(name=APP_NAME):
    """The running calculator (or the browser showing the page), once it has shown its window on the bus."""
    def app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == name and a.childCount:
                return a
        return None

    found = wait_for(app, lambda a: a is not None)
    if found is None:
        fail(f"{name} never appeared on the accessibility bus in {DEADLINE:.0f} s")
    return found


def has_state(acc, state):
    return acc.getState().contains(state)


def do_action(acc, action):
    """Runs a control's action ("Press", "Toggle"...) as a screen reader would."""
    act = acc.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == action:
            act.doAction(i)
            return
    fail(f"{acc.name!r} offers no {action!r}")


def find(root, name, role):
    """A control by its name (or, for a display, the caption its name starts with) and role."""
    found = pyatspi.findDescendant(
        root, lambda a: a.getRoleName() == role and (a.name == name or a.name.startswith(name + " ")))
    if found is None:
        fail(f"no {role} named {name!r}")
    return found


def centre(acc):
    """The middle of a control on the screen, as xdotool takes it."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(box.x + box.width // 2), str(box.y + box.height // 2)


def xdotool(*args):
    """Real input and windows on the X server, as a person's hands would give them."""
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                          timeout=DEADLINE).stdout.strip()


# The six displays of results, by the captions their accessible names start with.
DISPLAY_CAPTIONS = ["Uber level", "Strength level", "Dexterity level", "Intelligence level", "Hit points", "Mana"]


def displays_named(texts):
    """The displays' accessible names for the texts they show: a level box
    "(10.64), 45" is named "Strength level 10.64, experience 45"."""
    names = []
    for caption, text in zip(DISPLAY_CAPTIONS, texts):
        if text.startswith("("):
            level, experience = text[1:].split("), ")
            text = f"{level}, experience {experience}"
        names.append(f"{caption} {text}")
    return names


def displays_of(window):
    """What the six displays of results are named now."""
    return [find(window, caption, "label").name for caption in DISPLAY_CAPTIONS]
