"""Drives the running calculator from outside through AT-SPI, as a screen
reader would, and reads every display back. Expected texts come from the
game's rules, typed here as the boxes show them; a listener hears a box
"(10.64), 45" as "10.64, experience 45"."""
import os
import re

import pyatspi

from accessible_app import do_action, fail, find_app, wait_for

SEPARATOR = "," if os.environ.get("VKCALC_EXPECT_COMMA") else "."


def L(texts):
    """The rules' display texts, with the user's decimal separator."""
    if isinstance(texts, str):
        return texts.replace(".", SEPARATOR)
    return [L(t) for t in texts]


def words(box):
    """A level box's text as a screen reader is told it."""
    return re.sub(r"^\((.*)\), (.*)$", r"\1, experience \2", box)


RESET_STATE = ["(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"]


def poll(read, want):
    """Reads until the value is the wanted one (an action lands a moment later)."""
    return wait_for(read, lambda value: value == want)


def check(what, got, want):
    if got != want:
        fail(f"{what}: got {got!r}, want {want!r}")
    print(f"ok   {what}")


def by_name(root, name, role=None, whole=True):
    found = pyatspi.findDescendant(
        root, lambda a: (a.name == name if whole else a.name.startswith(name + " "))
        and (role is None or a.getRoleName() == role))
    if found is None:
        fail(f"no accessible named {name!r}")
    return found


def display(root, name):
    """A display: named by its caption followed by what it shows."""
    return by_name(root, name, "label", whole=False)


def told(acc, name):
    """What a display shows, as it is told: its name less the caption."""
    named = acc.name
    return named[len(name) + 1:] if named.startswith(name + " ") else f"<named {named!r}>"


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


app = find_app()
window = app[0]
check("window title", window.name, "Varkmoor: Experience Calculator")
check("window role", window.getRoleName(), "frame")

skills = ["Melee", "Ranged", "Nature Magic", "Combat Magic"]
sliders = [by_name(window, f"{s} slider", "scroll bar") for s in skills]
level_boxes = [display(window, f"{s} level") for s in skills]
locks = [by_name(window, f"Lock {s}", "check box") for s in skills]
advance = [by_name(window, "Advance a tenth"), by_name(window, "Advance a whole level")]
uber = display(window, "Uber level")
attribute_names = ("Strength", "Dexterity", "Intelligence")
attributes = [display(window, f"{a} level") for a in attribute_names]
hit_points = display(window, "Hit points")
mana = display(window, "Mana")
reset = by_name(window, "Reset All", "push button")
about = by_name(window, "About", "push button")


def displays():
    return ([told(uber, "Uber level")] + [told(a, f"{n} level") for a, n in zip(attributes, attribute_names)]
            + [told(hit_points, "Hit points"), told(mana, "Mana")])


def boxes():
    return [told(b, f"{s} level") for b, s in zip(level_boxes, skills)]


def said(texts):
    """Expected display texts, as a screen reader is told them."""
    return [words(t) for t in L(texts)]


def lock_states():
    return [lock.description for lock in locks]


def set_slider(i, level):
    sliders[i].queryValue().currentValue = level


def press(button):
    do_action(button, "Press")


RESET_SAID = said(RESET_STATE)
check("reset state", displays(), RESET_SAID)
check("a display's text is what it is named", [text_of(d) for d in (uber, hit_points)],
      [uber.name, hit_points.name])
check("level boxes at start", boxes(), said(["(0), 0"] * 4))
check("locks at start", lock_states(), ["unlocked"] * 4)
value = sliders[0].queryValue()
check("a slider's range is its levels", (value.minimumValue, value.maximumValue, value.minimumIncrement),
      (0.0, 150.0, 0.01))

set_slider(0, 1)
check("Melee to level 1", displays(), said(["(1), 70", "(10.64), 45", "(10.27), 19", "(10.09), 6", "71", "33"]))
check("Melee level box", boxes()[0], words(L("(1), 70")))
set_slider(1, 1)
check("then Ranged to level 1", displays(),
      said(["(1.1207), 140", "(10.67), 47", "(10.34), 24", "(10.11), 7", "73", "34"]))
set_slider(0, 12.34)
check("a hundredth of a level through the bus", sliders[0].queryValue().currentValue, 12.34)

set_slider(1, 0.5)
check("Ranged springs back", sliders[1].queryValue().currentValue, 1.0)
check("Ranged box keeps its text", boxes()[1], words(L("(1), 70")))

press(reset)
check("Reset All", poll(displays, RESET_SAID), RESET_SAID)
check("sliders after reset", [s.queryValue().currentValue for s in sliders], [0.0] * 4)

do_action(locks[2], "Toggle")
do_action(locks[0], "Toggle")
want = ["locked, 2nd", "unlocked", "locked, 1st", "unlocked"]
check("lock order in words", poll(lock_states, want), want)
press(advance[0])
want = said(["(0.1), 7", "(0), 0", "(0.1), 7", "(0), 0"])
check("> advances the locked skills", poll(boxes, want), want)
press(advance[1])
want = said(["(1.1), 128", "(0), 0", "(1.1), 128", "(0), 0"])
check(">> advances a whole level", poll(boxes, want), want)
do_action(locks[2], "Toggle")
want = ["locked, 1st", "unlocked", "unlocked", "unlocked"]
check("unlocking renumbers", poll(lock_states, want), want)

press(reset)
poll(displays, RESET_SAID)
set_slider(3, 1)
check("Combat Magic row to level 1", displays(),
      said(["(1), 70", "(10.13), 9", "(10.17), 12", "(10.7), 49", "61", "48"]))
press(reset)
poll(displays, RESET_SAID)
set_slider(0, 150)
check("Melee to 150", displays(),
      said(["(150), 2.63944664055765E+15", "(106), 45949143550", "(50.5), 2376238", "(23.5), 37800", "3400",
            "625"]))
check("Melee box at 150", boxes()[0], words(L("(150), 2.63944664055765E+15")))
set_slider(2, 145.2)
check("level box below 10^15", boxes()[2], words(L("(145.2), 999881969185866")))


def about_box():
    for child in app:
        if child is not None and child.name == "About: VK Calculator":
            return child
    return None


before = displays()
press(about)
box = wait_for(about_box, lambda b: b is not None)
if box is None:
    fail("About box never opened: the program shows " + ", ".join(repr(c.name) for c in app if c is not None))
shown = [a.name for a in pyatspi.findAllDescendants(box, lambda a: a.getRoleName() == "label")]
check("About text ends as it should", any("no resposibility for any damage caused by" in s for s in shown), True)
ok = pyatspi.findDescendant(box, lambda a: a.getRoleName() == "push button")
press(ok)
check("About box closed", wait_for(about_box, lambda b: b is None) is None, True)
check("About changed nothing", displays(), before)

print("all AT-SPI checks passed")
