"""A blind player's session on the web page with Orca (run by run_orca.sh
--page): Debian's chromium shows the page, keys go in through xdotool, and
each step checks what a listener heard, in the engine's words, and that
what it says is said once."""
import os
import re
import subprocess
import sys

import pyatspi

from accessible_app import DEADLINE, fail, find_app, wait_for
from orca_speech import WORDS_DEADLINE, heard_lines, heard_since, press, tab_until

RESULTS = r"Uber [\d.]+, strength [\d.]+, dexterity [\d.]+, intelligence [\d.]+, hit points \d+, mana \d+"


class Said:
    """What each step heard, checked once the next step's words have come:
    Orca says what a page tells it in order, so what a step says late (a
    word said twice) is heard before the next step's own words."""

    def __init__(self):
        self.last = None  # (what, first line, patterns said once, patterns never said)

    def check(self, until):
        """Checks the last step's words, heard up to line number until."""
        if self.last is None:
            return
        what, start, once, never = self.last
        heard = " ".join(heard_lines()[start:until])
        for pattern in once:
            count = len(re.findall(pattern, heard))
            if count != 1:
                fail(f"{what}: {pattern!r} heard {count} times in {heard!r}")
        for pattern in never:
            if re.search(pattern, heard):
                fail(f"{what}: {pattern!r} heard in {heard!r}")

    def step(self, what, start, want, once=(), never=()):
        """Waits for the words wanted after line number start; returns the lines heard."""
        heard = heard_since(start, want)
        print(f"{what}: {' | '.join(heard)}", flush=True)
        if not re.search(want, " ".join(heard)):
            fail(f"{what}: wanted {want!r} within {WORDS_DEADLINE:.0f} s, heard {' | '.join(heard)!r}")
        # This step's words begin at the last line from which they are all heard; lines before it
        # are still the last step's.
        own = max((k for k in range(len(heard)) if re.search(want, " ".join(heard[k:]))), default=0)
        self.check(start + own)
        self.last = (what, start + own, once, never)
        return heard


said = Said()


def step(what, keys, want, once=(), never=()):
    start = len(heard_lines())
    press(keys)
    return said.step(what, start, want, once, never)


def tab_to(name, want, once=(), never=()):
    """Tabs until the control whose name starts with name has the focus, then checks what was heard of it."""
    before = tab_until(browser, lambda now: now.startswith(name))
    said.step(f"Tab to {name}", before, want, once, never)


def clipboard(text):
    """The X clipboard holds text, as a chat program leaves it."""
    subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text, text=True, check=True, timeout=DEADLINE)


def melee_level():
    slider = pyatspi.findDescendant(browser, lambda a: a.name == "Melee slider")
    return slider.queryValue().currentValue / 100


browser = find_app("Chromium")

def page_said():
    """What the page's live region holds now, as the bus tells it."""
    region = pyatspi.findDescendant(browser, lambda a: a.getRole() == pyatspi.ROLE_STATUS_BAR)
    return None if region is None else region.queryText().getText(0, -1).rstrip("\u00a0")


# Opening: the slider where the focus starts, named with its level as the desktop's window is, once,
# and never the page read out whole. The page names it once loaded; Orca may have named it itself by
# then, so the first key waits for the page's name: said twice, it would be heard twice.
said.step("the page opens", 0, r"Melee slider\b.*\b0\.00\b",
          once=[r"Melee slider"], never=[r"Uber \d", r"\b0\.00\b.*\b0\.00\b"])
if (named := wait_for(page_said, lambda text: text == "Melee slider 0.00")) != "Melee slider 0.00":
    fail(f"the page never named the slider: its live region holds {named!r} after {DEADLINE:.0f} s")

# A slider: each key's level, then the results of the move, once each.
step("Right", ["Right"], rf"\b0\.01\b.*Uber 0\.01, strength 10\.01,.*mana \d+",
     once=[r"\b0\.01\b(?!,)", r"Uber 0\.01,"])
if os.environ.get("VKCALC_ORCA_OPENING_ONLY"):  # the opening from a host of another kind, and a key after it
    said.check(len(heard_lines()))
    print("the Orca checks of the opening passed")
    sys.exit(0)
step("Page Down", ["Next"], rf"\b0\.11\b.*Uber 0\.11, .*mana \d+", once=[r"\b0\.11\b(?!,)", r"Uber 0\.11,"])

# The plan copied, and a damaged one pasted: refused with the engine's reason, said once, and the
# message box read with its OK. (From the slider: with Orca in browse mode, on a button, Orca 43 takes
# the Ctrl+V for a structural navigation key and says nothing of the box when the focus moves to OK.)
step("Ctrl+C", ["ctrl+c"], r"Plan copied", once=[r"Plan copied"])
plan = subprocess.run(["xclip", "-selection", "clipboard", "-out"], capture_output=True, text=True, check=True,
                      timeout=DEADLINE).stdout
code = re.search(r"VKPLAN\S+", plan).group(0)
damaged = f"{code[:-1]}{'0' if code[-1] != '0' else '1'}"
clipboard(f"try this: {damaged}")
# The announcement and the box's focus come in either order.
step("Ctrl+V a damaged plan", ["ctrl+v"], r"(?=.*Paste plan refused( colon)?: )(?=.*Paste plan dialog.*OK push button)",
     once=[r"refused"])
step("Return on OK", ["Return"], r"Melee slider", never=[r"Uber \d"])
clipboard(plan)

# A level box: its name and number in words, never its brackets, nothing selected.
tab_to("Melee level", r"Melee level 0\.11, experience [\d.]+", once=[r"Melee level"],
       never=[r"paren", r"selected"])

# Locks: reached by Tab, the state and the place in the engine's words; a toggle says the change; once each.
tab_to("Lock Melee", r"Lock Melee toggle button not pressed.*\bunlocked\b", once=[r"\bunlocked\b"])
step("Space on Lock Melee", ["space"], r"Melee locked, 1st", once=[r"locked, 1st"])
tab_to("Lock Ranged", r"Lock Ranged toggle button not pressed.*\bunlocked\b", once=[r"\bunlocked\b"])
step("Space on Lock Ranged", ["space"], r"Ranged locked, 2nd", once=[r"locked, 2nd"])
step("Shift+Tab to Lock Melee", ["shift+Tab"], r"Lock Melee toggle button pressed.*\blocked, 1st\b", once=[r"locked, 1st"])
step("Tab to Lock Ranged", ["Tab"], r"Lock Ranged toggle button pressed.*\blocked, 2nd\b", once=[r"locked, 2nd"])

# ">" pressed, then held: the advance and the results, once each.
tab_to("Advance a tenth", r"Advance a tenth")
step("Space on >", ["space"], rf"Advanced Melee 0\.21, Ranged 0\.1\. {RESULTS}", once=[r"Advanced", r"Uber"])
start = len(heard_lines())
subprocess.run(["xdotool", "keydown", "space"], check=True, timeout=DEADLINE)
repeated = wait_for(melee_level, lambda level: level >= 0.61, DEADLINE)
subprocess.run(["xdotool", "keyup", "space"], check=True, timeout=DEADLINE)
if repeated < 0.61:
    fail(f"a held > never repeated: Melee at {repeated} after {DEADLINE:.0f} s")
said.step("Space held on >", start, rf"Advanced Melee [\d.]+, Ranged [\d.]+\. {RESULTS}",
          once=[r"Advanced", r"Uber"])

# Reset, and take the reset back and give it again.
tab_to("Reset All", r"Reset All")
step("Space on Reset All", ["space"], r"All reset\. Uber 0, strength 10, dexterity 10, intelligence 10, "
     r"hit points 49, mana 30", once=[r"All reset", r"Uber"])
step("Ctrl+Z", ["ctrl+z"], rf"Undone( colon)?: Reset All\. {RESULTS}", once=[r"Undone", r"Uber"])
step("Ctrl+Y", ["ctrl+y"], r"Redone( colon)?: Reset All\. Uber 0, strength 10", once=[r"Redone", r"Uber"])

# The plan copied earlier, pasted back.
step("Ctrl+V a plan", ["ctrl+v"], rf"Plan pasted\. Uber 0\.11, .*mana \d+", once=[r"Plan pasted", r"Uber"])

# The context menu, read whole as it opens, then entry by entry from its first that can be chosen. It
# is opened from About, reached by Tab: right after a Ctrl+V in browse mode Orca 43 takes the next
# focus change for structural navigation and stays in browse mode in the menu.
tab_to("About", r"About")
# Orca has done with the menu once it says it is in focus mode there.
step("Shift+F10", ["shift+F10"], r"Calculator menu.*\bUndo\b.*Focus mode")
for entry in ("Copy", "Paste", "Open", "Save plan as", "Share"):  # Redo has nothing to do: Down passes it
    step(f"Down to {entry}", ["Down"], rf"\b{entry}\b")

# The page's own Share dialog, from the menu: its title, what it says and the link, selected to copy.
step("Return on Share", ["Return"], r"Share this plan dialog .*any browser.*Link to this plan", once=[r"Share this plan"])
step("Escape", ["Escape"], r"About push button")

# The About box with what it says.
step("Space on About", ["space"], r"About( colon)?: VK Calculator dialog.*written for the players of Varkmoor.*"
     r"OK push button", once=[r"written for the players"])
step("Return on OK", ["Return"], r"About push button")

said.check(len(heard_lines()))

print("all Orca checks passed")
