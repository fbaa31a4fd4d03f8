"""A blind player's short session with Orca, heard through the speech file
(run by run_orca.sh): keys go in through xdotool, and each step checks what a
listener heard. Numbers heard are compared with the rules' values or with the
numbers the window shows on the accessibility bus."""
import re
import subprocess

import pyatspi

from accessible_app import DEADLINE, fail, find_app, wait_for
from orca_speech import WORDS_DEADLINE, heard_lines, heard_since, press, step, tab_until


def tab_to(name):
    """Tabs until the control has the focus and checks that Orca has spoken its name."""
    before = tab_until(window, lambda now: now == name)
    heard = heard_since(before, re.escape(name))
    print(f"Tab to {name}: {' | '.join(heard)}", flush=True)
    if not any(name in line for line in heard):
        fail(f"Orca never said {name!r} when Tab reached it: heard {' | '.join(heard)!r}")


def shown(pattern):
    """A number as the window shows it, read from a display's name on the bus."""
    found = pyatspi.findDescendant(window, lambda a: re.fullmatch(pattern, a.name or "") is not None)
    if found is None:
        fail(f"no display named like {pattern!r}")
    return re.escape(re.fullmatch(pattern, found.name).group(1))


window = find_app()[0]
melee = pyatspi.findDescendant(window, lambda a: a.name == "Melee slider")


def melee_level():
    return round(melee.queryValue().currentValue, 2)


def level_reaches(what, want):
    """Waits until the program has taken in every key of a step: Orca may
    skip values while keys come faster than it speaks. Each key waits up to
    100 ms for Orca to decline it, so 123 of them may take a while."""
    got = wait_for(melee_level, lambda v: v == want, DEADLINE + 123)
    if got != want:
        fail(f"{what}: Melee at {got}, wanted {want}")


found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Varkmoor"], capture_output=True, text=True,
                       check=True, timeout=DEADLINE)
before = len(heard_lines())
subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]], check=True, timeout=DEADLINE)
start = heard_since(before, r"Melee slider scroll bar 0\.00")
print(f"window focused: {' | '.join(start)}")
if not re.search(r"Melee slider scroll bar 0\.00", " ".join(start)):
    fail(f"focus does not start on the Melee slider at level 0: heard {' | '.join(start)!r}")

# Raise Melee to 12.34 as a player would: a hundredth, 123 tenths, three hundredths.
step("Right", ["Right"], r"\b0\.01\b")
level_reaches("Right", 0.01)

# Then 123 tenths and three hundredths, each key pressed once the level it
# reached has been heard, as a listener would go on. Keys pressed faster than
# Orca speaks are not a fair check on a busy machine: Orca reads a slider's
# value only when it gets to the event, and every key it gets to cuts short
# what it is saying, so a burst can end with the last level said and cut off,
# and the events after it, finding the level unchanged, say nothing.
said = []
for n in range(1, 124):
    hundredths = 1 + 10 * n
    level = f"{hundredths // 100}.{hundredths % 100:02d}"
    before = len(heard_lines())
    press(["Next"])
    heard = heard_since(before, rf"\b{re.escape(level)}\b")
    said.append(" ".join(heard))
    if not re.search(rf"\b{re.escape(level)}\b", said[-1]):
        fail(f"Page Down to {level}: heard {said[-1]!r} within {WORDS_DEADLINE:.0f} s")
print(f"Page Down x123: {' | '.join(said)}", flush=True)
level_reaches("Page Down x123", 12.31)
for level in ("12.32", "12.33", "12.34"):
    step(f"Right to {level}", ["Right"], rf"\b{re.escape(level)}\b")

# Left would lower the level, which springs back: nothing is said, and no
# fall to 12.33 is heard before where-am-I says the level that stays.
before_left = len(heard_lines())
press(["Left"])
hit_points, mana = shown(r"Hit points (\d+)"), shown(r"Mana (\d+)")
uber = shown(r"Uber level ([\d.]+), experience \d+")
step("where am I on the slider", ["KP_Enter"],
     rf"Melee slider scroll bar 12\.34 .*Uber {uber}, strength [\d.]+, dexterity [\d.]+, "
     rf"intelligence [\d.]+, hit points {hit_points}, mana {mana}")
if any(re.search(r"\b12\.33\b", line) for line in heard_lines()[before_left:]):
    fail(f"the spring-back was heard as a fall to 12.33: {' | '.join(heard_lines()[before_left:])!r}")

# Flat review, line by line down the window, to hit points and mana: each
# line is asked for once the one before has been heard.
review_start = len(heard_lines())
for _ in range(20):
    before = len(heard_lines())
    press(["KP_Prior"])
    wait_for(lambda: len(heard_lines()), lambda n: n > before, WORDS_DEADLINE)
    if re.search(rf"Mana {mana}\b", " ".join(heard_lines()[review_start:])):
        break
review = heard_lines()[review_start:]
print(f"flat review down to mana: {' | '.join(review)}")
for want in (rf"Hit points {hit_points}\b", rf"Mana {mana}\b"):
    if not re.search(want, " ".join(review)):
        fail(f"flat review never read {want!r}: heard {' | '.join(review)!r}")

tab_to("Lock Melee")
step("Space on Lock Melee", ["space"], r"Melee locked, 1st")
melee_lock = pyatspi.findDescendant(window, lambda a: a.name == "Lock Melee")
# Qt gives a screen reader 100 ms to take a key it wants; a busy Orca can miss
# that, and its where-am-I key then reaches the lock box too, as Return, and
# unlocks it before Orca's answer. Such a try is undone and asked again.
for attempt in range(1, 6):
    heard = step("where am I on the lock", ["KP_Enter"],
                 r"Lock Melee check box (not )?checked\..*\b(unlocked|locked, 1st)")
    if melee_lock.description == "locked, 1st":
        break
    print(f"try {attempt}: the lock box had Orca's key as well; locking again", flush=True)
    step("Space on Lock Melee again", ["space"], r"Melee locked, 1st")
if not re.search(r"Lock Melee check box checked\..*locked, 1st", " ".join(heard)):
    fail(f"where am I on the lock: wanted 'Lock Melee check box checked. ... locked, 1st', heard {' | '.join(heard)!r}")
tab_to("Advance a tenth")
step("Space on >", ["space"], r"Advanced Melee 12\.44\. Uber [\d.]+, strength .*hit points \d+, mana \d+")
tab_to("Reset All")
step("Space on Reset All", ["space"],
     r"All reset\. Uber 0, strength 10, dexterity 10, intelligence 10, hit points 49, mana 30")
step("Shift+Tab back to >>, where am I", ["shift+Tab"], r"Advance a whole level")

# The context menu is read at every opening, from its first item; its Undo
# takes Reset All back and says so.
step("Shift+F10 opens the context menu", ["shift+F10"], r"\bUndo\b")
step("Escape closes it", ["Escape"], r"Advance a whole level")
step("Shift+F10 again: the same menu", ["shift+F10"], r"\bUndo\b")
step("Down, past Redo that has nothing to do", ["Down"], r"\bCopy\b")
step("Up and Return: Undo", ["Up", "Return"],
     r"Undone( colon)?: Reset All\. Uber 12\.44, strength [\d.]+, dexterity [\d.]+, intelligence [\d.]+, hit points \d+, "
     r"mana \d+")

print("all Orca checks passed")
