"""Holds ">" with the real X pointer (xdotool) on the running calculator under
a window manager, and reads Melee's level back through AT-SPI.

A hold repeats ">" every 100 ms after its first second. Its release can go
missing: released while the window is minimised, the release never reaches
the program, and the repeat must end when the window is minimised rather
than run on. A hold that keeps its release (the pointer moved off the button
and back) repeats until it is let go.

Nothing here counts on how fast the machine is. Each step waits until the
program shows it has taken the input in (the button's "pressed" state on the
bus follows the press, the pointer leaving and coming back, the release, and
a minimise ending the hold), and the checks are "rose during the hold" and
"did not change after the release", never a count of repeats."""
import time

import pyatspi

from accessible_app import DEADLINE, do_action, fail, find, find_app, has_state, wait_for, xdotool

WINDOW_TITLE = "Varkmoor: Experience Calculator"


def check(what, ok, detail):
    if not ok:
        fail(f"{what}: {detail}")
    print(f"ok   {what}: {detail}", flush=True)




app = find_app()
window = app[0]
melee = find(window, "Melee slider", "scroll bar")
melee_lock = find(window, "Lock Melee", "check box")
advance = find(window, "Advance a tenth", "push button")


def level():
    return melee.queryValue().currentValue


def pressed():
    return has_state(advance, pyatspi.STATE_PRESSED)


def active():
    return has_state(window, pyatspi.STATE_ACTIVE)


def await_state(what, read, want):
    """Waits until the program shows it has taken an input in."""
    got = wait_for(read, lambda v: v == want)
    check(what, got == want, f"{got}" if got == want else f"still {got} after {DEADLINE:.0f} s, want {want}")


def rises_from(start):
    """Waits for the level to rise above start; returns the last level read."""
    return wait_for(level, lambda v: v > start)


def stays_at(start, seconds):
    """Watches the level for a while; returns what it moved to, or None. A
    repeat that ran on would tick ten times a second: the last two reads come
    after the time is up, so the program has been through its timers since."""
    deadline = time.monotonic() + seconds
    moved = None
    reads_after = 0
    while reads_after < 2:
        time.sleep(0.1)
        now = level()
        if now != start:
            moved = now
        if time.monotonic() >= deadline:
            reads_after += 1
    return moved


window_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$").split()[0]
xdotool("windowactivate", "--sync", window_id)
await_state("the window is active", active, True)

# A press lands a moment after it is asked for: Reset must be seen to have
# happened before the lock, or its late click would undo the lock.
melee.queryValue().currentValue = 1
do_action(find(window, "Reset All", "push button"), "Press")
if wait_for(level, lambda v: v == 0) != 0:
    fail("Reset All did not bring Melee back to 0")
do_action(melee_lock, "Toggle")
locked = wait_for(lambda: melee_lock.description, lambda d: d == "locked, 1st")
if locked != "locked, 1st":
    fail(f"Melee did not lock: its lock box says {locked!r}")

box = advance.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
cx, cy = box.x + box.width // 2, box.y + box.height // 2
print(f"'>' at {cx},{cy} on window {window_id}", flush=True)

# 1. Minimised during the hold, released while minimised, restored.
xdotool("mousemove", str(cx), str(cy))
before = level()
xdotool("mousedown", "1")
await_state("the press reached the button", pressed, True)
held = rises_from(before)
check("the hold rose before the minimise", held > before, f"{before} -> {held}")
xdotool("windowminimize", "--sync", window_id)
await_state("the minimise ended the hold", pressed, False)
xdotool("mouseup", "1")
xdotool("windowactivate", "--sync", window_id)
await_state("the window is active again", active, True)
restored = level()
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
await_state("the press reached the button", pressed, True)
on = rises_from(before)
check("a hold repeats", on > before, f"{before} -> {on}")
xdotool("mousemove", str(off_x), str(off_y))
await_state("the pointer left the button", pressed, False)
left_at = level()
off = rises_from(left_at)
check("it repeats with the pointer off the button", off > left_at, f"{left_at} -> {off}")
xdotool("mousemove", str(cx), str(cy))
await_state("the pointer came back to the button", pressed, True)
back_at = level()
back = rises_from(back_at)
check("and with the pointer back on it", back > back_at, f"{back_at} -> {back}")
xdotool("mouseup", "1")
await_state("the release reached the button", pressed, False)
released = level()
changes = stays_at(released, 2)
check("the repeat stops at the release", changes is None,
      f"stayed at {released}" if changes is None else f"went on from {released} to {changes}")

print("all hold checks passed")
