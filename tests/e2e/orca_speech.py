"""What the Orca drivers share (run by run_orca.sh): keys pressed with
xdotool, and what a listener heard read back from the speech file. Each
step waits for the words it wants, never for a quiet spell."""
import os
import re
import subprocess

import pyatspi

from accessible_app import DEADLINE, fail, has_state, wait_for

SPOKEN = os.environ["VKCALC_SPOKEN"]
# Orca handles what the program tells it first in, first out; each step waits
# for its words once the step before it has been heard, so Orca is never far
# behind, and a minute is ample even on two loaded cores.
WORDS_DEADLINE = 60.0


def heard_lines():
    with open(SPOKEN, encoding="utf-8", errors="replace") as f:
        # speech-dispatcher hands the synthesiser "12 .34" for "12.34" (its
        # symbol pass sets the decimal point apart); read it back as written.
        return [re.sub(r"(\d) ([.,]\d)", r"\1\2", line.strip()) for line in f]


def heard_since(before, want, timeout=WORDS_DEADLINE):
    """Waits until what was heard after line number before matches the
    pattern want (the speech server may split one utterance into sentences,
    so the lines are matched together); returns those lines either way.
    Orca may still be saying what earlier keys left behind (on a busy
    machine, dozens of key echoes): only the words wanted end the wait."""
    return wait_for(lambda: heard_lines()[before:], lambda lines: re.search(want, " ".join(lines)) is not None,
                    timeout)


def press(names, repeat=1):
    subprocess.run(["xdotool", "key", "--repeat", str(repeat), "--delay", "25", *names], check=True,
                   timeout=DEADLINE + repeat)


def step(what, names, want, repeat=1, timeout=WORDS_DEADLINE):
    """Presses keys and checks that what is heard next matches the pattern want."""
    before = len(heard_lines())
    press(names, repeat)
    heard = heard_since(before, want, timeout)
    print(f"{what}: {' | '.join(heard)}", flush=True)
    if not re.search(want, " ".join(heard)):
        fail(f"{what}: wanted {want!r} within {timeout:.0f} s, heard {' | '.join(heard)!r}")
    return heard


def focused_name(root):
    """The name of the control that has the focus under root, as the bus tells it."""
    found = pyatspi.findDescendant(root, lambda a: has_state(a, pyatspi.STATE_FOCUSED))
    return None if found is None else found.name


def tab_until(root, arrived, limit=25):
    """Tabs until the control with the focus has a name arrived(name) accepts
    (a listener's way there); returns the number of lines heard before the
    first Tab. Each Tab waits until the focus has moved, so none is pressed
    ahead of the program."""
    before = len(heard_lines())
    for _ in range(limit):
        was = focused_name(root)
        press(["Tab"])
        now = wait_for(lambda: focused_name(root), lambda f: f != was)
        if now == was:
            fail(f"Tab did not move the focus from {was!r} within {DEADLINE:.0f} s")
        if arrived(now or ""):
            return before
    fail(f"Tab never reached a control for {arrived} in {limit} presses")
