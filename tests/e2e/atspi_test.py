"""Drives the running calculator from outside through AT-SPI, as a screen
reader would, and reads every display back. Expected texts come from the
game's rules, typed here."""
import os
import sys
import time

import pyatspi

APP_NAME = "VK Calculator"
SEPARATOR = "," if os.environ.get("VKCALC_EXPECT_COMMA") else "."
failures = []


def L(texts):
    """The rules' display texts, with the user's decimal separator."""
    if isinstance(texts, str):
        return texts.replace(".", SEPARATOR)
    return [L(t) for t in texts]


RESET_STATE = ["(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"]


def poll(read, want, timeout=5.0):
    """Reads until the value is the wanted one (a Press lands ~100 ms later)."""
    deadline = time.time() + timeout
    value = read()
    while value != want and time.time() < deadline:
        time.sleep(0.02)
        value = read()
    return value


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")
        print(f"FAIL {what}: got {got!r}, want {want!r}")
    else:
        print(f"ok   {what}")


def find_app():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME and app.childCount:
                return app
        time.sleep(0.05)
    sys.exit("the calculator never appeared on the accessibility bus")


def by_name(root, name, role=None):
    found = pyatspi.findDescendant(
        root, lambda a: a.name == name and (role is None or a.getRoleName() == role))
    if found is None:
        sys.exit(f"no accessible named {name!r}")
    return found


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def do_action(acc, action):
    act = acc.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == action:
            act.doAction(i)
            return
    sys.exit(f"{acc.name!r} offers no {action!r}")


app = find_app()
window = app[0]
check("window title", window.name, "Varkmoor: Experience Calculator")
check("window role", window.getRoleName(), "frame")

skills = ["Melee", "Ranged", "Nature Magic", "Combat Magic"]
sliders = [by_name(window, f"{s} slider", "scroll bar") for s in skills]
level_boxes = [by_name(window, f"{s} level", "text") for s in skills]
locks = [by_name(window, f"Lock {s}", "check box") for s in skills]
advance = [by_name(window, "Advance a tenth"), by_name(window, "Advance a whole level")]
uber = by_name(window, "Uber level", "text")
attributes = [by_name(window, f"{a} level", "text") for a in ("Strength", "Dexterity", "Intelligence")]
hit_points = by_name(window, "Hit points", "label")
mana = by_name(window, "Mana", "label")
reset = by_name(window, "Reset All", "push button")
about = by_name(window, "About", "push button")


def displays():
    return [text_of(uber)] + [text_of(a) for a in attributes] + [hit_points.description, mana.description]


def lock_captions():
    return [lock.description for lock in locks]


def set_slider(i, position):
    sliders[i].queryValue().currentValue = position


def press(button):
    do_action(button, "Press")


check("reset state", displays(), RESET_STATE)
check("level boxes at start", [text_of(b) for b in level_boxes], ["(0), 0"] * 4)
check("lock captions at start", lock_captions(), ["U"] * 4)

set_slider(0, 100)
check("Melee to level 1", displays(), L(["(1), 70", "(10.64), 45", "(10.27), 19", "(10.09), 6", "71", "33"]))
check("Melee level box", text_of(level_boxes[0]), "(1), 70")
set_slider(1, 100)
check("then Ranged to level 1", displays(),
      L(["(1.1207), 140", "(10.67), 47", "(10.34), 24", "(10.11), 7", "73", "34"]))

set_slider(1, 50)
check("Ranged springs back", sliders[1].queryValue().currentValue, 100.0)
check("Ranged box keeps its text", text_of(level_boxes[1]), "(1), 70")

press(reset)
check("Reset All", poll(displays, RESET_STATE), RESET_STATE)
check("sliders after reset", [s.queryValue().currentValue for s in sliders], [0.0] * 4)

do_action(locks[2], "Toggle")
do_action(locks[0], "Toggle")
check("lock numbers", poll(lock_captions, ["2", "U", "1", "U"]), ["2", "U", "1", "U"])
press(advance[0])
want = L(["(0.1), 7", "(0), 0", "(0.1), 7", "(0), 0"])
check("> advances the locked skills", poll(lambda: [text_of(b) for b in level_boxes], want), want)
press(advance[1])
want = L(["(1.1), 128", "(0), 0", "(1.1), 128", "(0), 0"])
check(">> advances a whole level", poll(lambda: [text_of(b) for b in level_boxes], want), want)
do_action(locks[2], "Toggle")
check("unlocking renumbers", poll(lock_captions, ["1", "U", "U", "U"]), ["1", "U", "U", "U"])

press(reset)
poll(displays, RESET_STATE)
set_slider(3, 100)
check("Combat Magic row to level 1", displays(),
      L(["(1), 70", "(10.13), 9", "(10.17), 12", "(10.7), 49", "61", "48"]))
press(reset)
poll(displays, RESET_STATE)
set_slider(0, 15000)
check("Melee to 150", displays(),
      L(["(150), 2.63944664055765E+15", "(106), 45949143550", "(50.5), 2376238", "(23.5), 37800", "3400",
         "625"]))
check("Melee box at 150", text_of(level_boxes[0]), L("(150), 2.63944664055765E+15"))
set_slider(2, 14520)
check("level box below 10^15", text_of(level_boxes[2]), L("(145.2), 999881969185866"))


def about_box():
    for child in app:
        if child is not None and child.name == "About: VK Calculator":
            return child
    return None


before = displays()
press(about)
box = None
deadline = time.time() + 5
while box is None and time.time() < deadline:
    time.sleep(0.05)
    box = about_box()
if box is None:
    failures.append("About box never opened")
else:
    shown = [a.name for a in pyatspi.findAllDescendants(box, lambda a: a.getRoleName() == "label")]
    check("About text ends as it should", any("no resposibility for any damage caused by" in s for s in shown), True)
    ok = pyatspi.findDescendant(box, lambda a: a.getRoleName() == "push button")
    press(ok)
    deadline = time.time() + 5
    while about_box() is not None and time.time() < deadline:
        time.sleep(0.05)
    check("About box closed", about_box() is None, True)
check("About changed nothing", displays(), before)

print(f"{len(failures)} failed" if failures else "all AT-SPI checks passed")
sys.exit(1 if failures else 0)
