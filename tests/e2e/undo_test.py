"""Undo and redo on the running calculator under a window manager, as a
person does them: real keys and the real pointer through xdotool, the
context menu opened by the right button, Shift+F10 and the Menu key, and
every level and display read back through AT-SPI. Expected texts come from
the game's rules, typed here as the boxes show them."""
import subprocess

from accessible_app import centre, displays_named, displays_of, do_action, fail, find, find_app, wait_for, xdotool

WINDOW_TITLE = "Varkmoor: Experience Calculator"




def wait_equal(read, want):
    """Reads until the value is the wanted one; returns the last value read."""
    return wait_for(read, lambda value: value == want)


def check(what, got, want):
    if got != want:
        fail(f"{what}: got {got!r}, want {want!r}")
    print(f"ok   {what}: got {got!r}", flush=True)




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


def level():
    return round(melee.queryValue().currentValue, 2)


def displays():
    return displays_of(window)



RESET = displays_named(["(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"])
# Melee raised three tenths of a level, one at a time.
THREE_TENTHS = displays_named(["(0.3), 21", "(10.19), 13", "(10.08), 6", "(10.03), 2", "55", "31"])

window_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$").split()[0]
xdotool("windowactivate", "--sync", window_id)
check("start", wait_equal(displays, RESET), RESET)

# Keys: each Page Down is a step of its own, taken back and given again.
for want in (0.1, 0.2, 0.3):
    xdotool("key", "Next")
    check(f"Page Down to {want}", wait_equal(level, want), want)
check("three tenths shown", wait_equal(displays, THREE_TENTHS), THREE_TENTHS)
xdotool("key", "ctrl+z")
check("Ctrl+Z takes one tenth back", wait_equal(level, 0.2), 0.2)
xdotool("key", "ctrl+z")
check("Ctrl+Z again", wait_equal(level, 0.1), 0.1)
xdotool("key", "ctrl+y")
check("Ctrl+Y gives it again", wait_equal(level, 0.2), 0.2)
xdotool("key", "ctrl+shift+z")
check("Ctrl+Shift+Z too", wait_equal(level, 0.3), 0.3)
check("and every display is as before", wait_equal(displays, THREE_TENTHS), THREE_TENTHS)

# A press-and-hold of '>' with all its repeats is one step.
click(melee_lock)
check("Melee locked", wait_equal(lambda: melee_lock.description, "locked, 1st"), "locked, 1st")
xdotool("mousemove", *centre(advance))
xdotool("mousedown", "1")
held_to = wait_for(level, lambda value: value >= 0.6)  # the repeats start after a second
xdotool("mouseup", "1")
check("the hold repeated", held_to >= 0.6, True)
xdotool("key", "ctrl+z")
check("one Ctrl+Z takes the whole hold back", wait_equal(level, 0.3), 0.3)
check("the lock stays: it was a step of its own", melee_lock.description, "locked, 1st")
check("the displays are as before the hold", wait_equal(displays, THREE_TENTHS), THREE_TENTHS)
xdotool("key", "ctrl+z")
check("the next Ctrl+Z unlocks", wait_equal(lambda: melee_lock.description, "unlocked"), "unlocked")
xdotool("key", "ctrl+y")
wait_equal(lambda: melee_lock.description, "locked, 1st")

# Reset All, then back through the context menu, opened three ways.
click(reset)
check("Reset All", wait_equal(displays, RESET), RESET)
click(melee_caption, "3")  # the right button on the window opens its menu
xdotool("key", "u")        # Undo, by its mnemonic
check("Undo from the right button's menu", wait_equal(displays, THREE_TENTHS), THREE_TENTHS)
check("the slider came back", level(), 0.3)
check("the lock came back", melee_lock.description, "locked, 1st")

xdotool("key", "shift+F10")
xdotool("key", "r")  # Redo
check("Redo from Shift+F10's menu", wait_equal(displays, RESET), RESET)
xdotool("key", "Menu")
xdotool("key", "u")
check("Undo from the Menu key's menu", wait_equal(displays, THREE_TENTHS), THREE_TENTHS)
check("and the level", level(), 0.3)

# After a menu or a dialog opened from the keyboard and closed with Escape, the
# changes that come with no key of their own (switch access, voice control)
# are still a step each: the keys that opened it were let go over the menu or
# the dialog, never over the window.
ranged = find(window, "Ranged slider", "scroll bar")
ranged_lock = find(window, "Lock Ranged", "check box")


def shown(title):
    """Whether a window of that title is on screen."""
    search = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True)
    return search.returncode == 0


def ranged_level():
    return round(ranged.queryValue().currentValue, 2)


for opening, dialog in (("shift+F10", None), ("Menu", None), ("ctrl+o", "Open plan"), ("ctrl+s", "Save plan as")):
    xdotool("key", opening)
    if dialog:  # Escape is for the dialog once it has the keyboard
        dialog_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{dialog}$").split()[0]
        xdotool("windowactivate", "--sync", dialog_id)
    xdotool("key", "Escape")
    if dialog:
        wait_for(lambda: shown(dialog), lambda found: not found)
        xdotool("windowactivate", "--sync", window_id)
    do_action(ranged_lock, "Toggle")
    check(f"after {opening}: Ranged locked by its action",
          wait_equal(lambda: ranged_lock.description, "locked, 2nd"), "locked, 2nd")
    ranged.queryValue().currentValue = 0.5
    check(f"after {opening}: Ranged set to 0.5", wait_equal(ranged_level, 0.5), 0.5)
    do_action(advance, "Press")
    check(f"after {opening}: '>' pressed by its action", wait_equal(ranged_level, 0.6), 0.6)
    xdotool("key", "ctrl+z")
    check(f"after {opening}: Ctrl+Z takes back the advance only", wait_equal(ranged_level, 0.5), 0.5)
    check(f"after {opening}: and Melee's part of it", wait_equal(level, 0.3), 0.3)
    xdotool("key", "ctrl+z")
    check(f"after {opening}: Ctrl+Z takes back the level only", wait_equal(ranged_level, 0), 0)
    check(f"after {opening}: the lock stays", ranged_lock.description, "locked, 2nd")
    xdotool("key", "ctrl+z")
    check(f"after {opening}: Ctrl+Z takes back the lock",
          wait_equal(lambda: ranged_lock.description, "unlocked"), "unlocked")

print("all undo checks passed")
