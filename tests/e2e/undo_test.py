"""Undo and redo on the running calculator under a window manager, as a
person does them: real keys and the real pointer through xdotool, the
context menu opened by the right button, Shift+F10 and the Menu key, and
every level and display read back through AT-SPI. Expected texts come from
the game's rules, typed here as the boxes show them."""
import subprocess
import sys
import time

import pyatspi

from accessible_app import find_app

WINDOW_TITLE = "Varkmoor: Experience Calculator"
failures = []


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True, timeout=30).stdout.strip()


def wait_until(read, done, timeout=20.0):
    """Reads until done(value) holds; a busy machine may be slow. Returns the last value."""
    deadline = time.time() + timeout
    value = read()
    while not done(value) and time.time() < deadline:
        time.sleep(0.05)
        value = read()
    return value


def wait_for(read, want, timeout=20.0):
    return wait_until(read, lambda value: value == want, timeout)


def check(what, got, want):
    ok = got == want
    print(f"{'ok  ' if ok else 'FAIL'} {what}: got {got!r}" + ("" if ok else f", want {want!r}"), flush=True)
    if not ok:
        failures.append(what)


def find(root, name, role):
    """A control by its name, or a display by the caption its name starts with."""
    found = pyatspi.findDescendant(
        root, lambda a: a.getRoleName() == role and (a.name == name or a.name.startswith(name + " ")))
    if found is None:
        sys.exit(f"no {role} named {name!r}")
    return found


def centre(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(box.x + box.width // 2), str(box.y + box.height // 2)


def click(acc, button="1"):
    xdotool("mousemove", *centre(acc))
    xdotool("click", button)


app = find_app()
window = app[0]
melee = find(window, "Melee slider", "scroll bar")
melee_lock = find(window, "Lock Melee", "check box")
melee_caption = find(window, "Melee", "label")
advance = find(window, "Advance a tenth", "push button")
reset = find(window, "Reset All", "push button")
display_names = ["Uber level", "Strength level", "Dexterity level", "Intelligence level", "Hit points", "Mana"]
displays_found = [find(window, name, "label") for name in display_names]


def level():
    return round(melee.queryValue().currentValue, 2)


def displays():
    return [d.name for d in displays_found]


def said(texts):
    """Display texts, as the displays name themselves to a screen reader."""
    out = []
    for name, text in zip(display_names, texts):
        if text.startswith("("):
            lvl, xp = text[1:].split("), ")
            text = f"{lvl}, experience {xp}"
        out.append(f"{name} {text}")
    return out


RESET = said(["(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"])
# Melee raised three tenths of a level, one at a time.
THREE_TENTHS = said(["(0.3), 21", "(10.19), 13", "(10.08), 6", "(10.03), 2", "55", "31"])

window_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$").split()[0]
xdotool("windowactivate", "--sync", window_id)
check("start", wait_for(displays, RESET), RESET)

# Keys: each Page Down is a step of its own, taken back and given again.
for want in (0.1, 0.2, 0.3):
    xdotool("key", "Next")
    check(f"Page Down to {want}", wait_for(level, want), want)
check("three tenths shown", wait_for(displays, THREE_TENTHS), THREE_TENTHS)
xdotool("key", "ctrl+z")
check("Ctrl+Z takes one tenth back", wait_for(level, 0.2), 0.2)
xdotool("key", "ctrl+z")
check("Ctrl+Z again", wait_for(level, 0.1), 0.1)
xdotool("key", "ctrl+y")
check("Ctrl+Y gives it again", wait_for(level, 0.2), 0.2)
xdotool("key", "ctrl+shift+z")
check("Ctrl+Shift+Z too", wait_for(level, 0.3), 0.3)
check("and every display is as before", wait_for(displays, THREE_TENTHS), THREE_TENTHS)

# A press-and-hold of '>' with all its repeats is one step.
click(melee_lock)
check("Melee locked", wait_for(lambda: melee_lock.description, "locked, 1st"), "locked, 1st")
xdotool("mousemove", *centre(advance))
xdotool("mousedown", "1")
held_to = wait_until(level, lambda value: value >= 0.6)  # the repeats start after a second
xdotool("mouseup", "1")
check("the hold repeated", held_to >= 0.6, True)
xdotool("key", "ctrl+z")
check("one Ctrl+Z takes the whole hold back", wait_for(level, 0.3), 0.3)
check("the lock stays: it was a step of its own", melee_lock.description, "locked, 1st")
check("the displays are as before the hold", wait_for(displays, THREE_TENTHS), THREE_TENTHS)
xdotool("key", "ctrl+z")
check("the next Ctrl+Z unlocks", wait_for(lambda: melee_lock.description, "unlocked"), "unlocked")
xdotool("key", "ctrl+y")
wait_for(lambda: melee_lock.description, "locked, 1st")

# Reset All, then back through the context menu, opened three ways.
click(reset)
check("Reset All", wait_for(displays, RESET), RESET)
click(melee_caption, "3")  # the right button on the window opens its menu
xdotool("key", "u")        # Undo, by its mnemonic
check("Undo from the right button's menu", wait_for(displays, THREE_TENTHS), THREE_TENTHS)
check("the slider came back", level(), 0.3)
check("the lock came back", melee_lock.description, "locked, 1st")

xdotool("key", "shift+F10")
xdotool("key", "r")  # Redo
check("Redo from Shift+F10's menu", wait_for(displays, RESET), RESET)
xdotool("key", "Menu")
xdotool("key", "u")
check("Undo from the Menu key's menu", wait_for(displays, THREE_TENTHS), THREE_TENTHS)
check("and the level", level(), 0.3)

print(f"{len(failures)} failed" if failures else "all undo checks passed")
sys.exit(1 if failures else 0)
