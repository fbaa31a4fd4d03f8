"""Holds ">" with the real X pointer (xdotool) on the running calculator under
a window manager, and reads Melee's level back through AT-SPI.

A hold repeats ">" every 100 ms after its first second. Its release can go
missing: released while the window is minimised, the release never reaches
the program, and the repeat must end when the window is minimised rather
than run on. A hold that keeps its release (the pointer moved off the button
and back) repeats until it is let go.

Timings are loose on purpose: the checks are "rose during the hold" and "did
not change after the release", never a count of repeats."""
import subprocess
import sys
import time

import pyatspi

from accessible_app import do_action, find_app

WINDOW_TITLE = "Varkmoor: Experience Calculator"
failures = []


def check(what, ok, detail):
    print(f"{'ok  ' if ok else 'FAIL'} {what}: {detail}", flush=True)
    if not ok:
        failures.append(what)


def find(root, name, role):
    """A control by its name (or, for a display, the caption its name starts with) and role."""
    found = pyatspi.findDescendant(
        root, lambda a: a.getRoleName() == role and (a.name == name or a.name.startswith(name + " ")))
    if found is None:
        sys.exit(f"no {role} named {name!r}")
    return found


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True, timeout=10).stdout.strip()


def wait_for(read, done, timeout):
    """Reads until done(value) holds or the time is up; returns the last value."""
    deadline = time.time() + timeout
    value = read()
    while not done(value) and time.time() < deadline:
        time.sleep(0.05)
        value = read()
    return value


app = find_app()
window = app[0]
melee = find(window, "Melee slider", "scroll bar")
melee_lock = find(window, "Lock Melee", "check box")
advance = find(window, "Advance a tenth", "push button")


def level():
    return melee.queryValue().currentValue


def settled_level():
    """The level once the program has caught up with the last input: two
    reads 0.4 s apart agree (a repeat that runs on never settles)."""
    deadline = time.time() + 3
    last = level()
    while time.time() < deadline:
        time.sleep(0.4)
        now = level()
        if now == last:
            break
        last = now
    return last


def stays_at(start, seconds):
    """Watches the level for a while; returns what it moved to, or None."""
    deadline = time.time() + seconds
    moved = None
    while time.time() < deadline:
        time.sleep(0.1)
        now = level()
        if now != start:
            moved = now
    return moved


window_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$").split()[0]
xdotool("windowactivate", "--sync", window_id)

# A press lands a moment after it is asked for: Reset must be seen to have
# happened before the lock, or its late click would undo the lock.
melee.queryValue().currentValue = 1
do_action(find(window, "Reset All", "push button"), "Press")
if wait_for(level, lambda v: v == 0, 5) != 0:
    sys.exit("Reset All did not bring Melee back to 0")
do_action(melee_lock, "Toggle")
locked = wait_for(lambda: melee_lock.description, lambda d: d == "locked, 1st", 5)
if locked != "locked, 1st":
    sys.exit(f"Melee did not lock: its lock box says {locked!r}")

box = advance.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
cx, cy = box.x + box.width // 2, box.y + box.height // 2
print(f"'>' at {cx},{cy} on window {window_id}", flush=True)

# 1. Minimised during the hold, released while minimised, restored.
xdotool("mousemove", str(cx), str(cy))
before = level()
xdotool("mousedown", "1")
time.sleep(1.25)
held = wait_for(level, lambda v: v > before, 3)  # a busy machine may be late with the first repeat
xdotool("windowminimize", "--sync", window_id)
time.sleep(0.3)
xdotool("mouseup", "1")
time.sleep(0.3)
xdotool("windowactivate", "--sync", window_id)
restored = settled_level()
check("the hold rose before the minimise", held > before, f"{before} -> {held}")
changes = stays_at(restored, 3)
check("no repeat after the release made while minimised", changes is None,
      f"stayed at {restored}" if changes is None else f"went on from {restored} to {changes}")

# 2. An ordinary hold, the pointer moved off the button and back.
box = advance.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
cx, cy = box.x + box.width // 2, box.y + box.height // 2
off_x, off_y = max(5, box.x - 3 * box.width), box.y + 3 * box.height
xdotool("mousemove", str(cx), str(cy))
before = level()
xdotool("mousedown", "1")
time.sleep(1.25)
on = wait_for(level, lambda v: v > before, 3)
check("a hold repeats", on > before, f"{before} -> {on}")
xdotool("mousemove", str(off_x), str(off_y))
time.sleep(0.5)
off = level()
check("it repeats with the pointer off the button", off > on, f"{on} -> {off}")
xdotool("mousemove", str(cx), str(cy))
time.sleep(0.5)
back = level()
check("and with the pointer back on it", back > off, f"{off} -> {back}")
xdotool("mouseup", "1")
released = settled_level()
changes = stays_at(released, 2)
check("the repeat stops at the release", changes is None,
      f"stayed at {released}" if changes is None else f"went on from {released} to {changes}")

print(f"{len(failures)} failed" if failures else "all hold checks passed")
sys.exit(1 if failures else 0)
