"""A blind player's short session with Orca, heard through the speech file
(run by run_orca.sh): keys go in through xdotool, and each step checks what a
listener heard. Numbers heard are compared with the rules' values or with the
numbers the window shows on the accessibility bus."""
import os
import re
import subprocess
import sys
import time

import pyatspi

SPOKEN = os.environ["VKCALC_SPOKEN"]
failures = []


def heard_lines():
    with open(SPOKEN, encoding="utf-8", errors="replace") as f:
        # speech-dispatcher hands the synthesiser "12 .34" for "12.34" (its
        # symbol pass sets the decimal point apart); read it back as written.
        return [re.sub(r"(\d) ([.,]\d)", r"\1\2", line.strip()) for line in f]


def wait_quiet(quiet=0.6, timeout=20.0):
    """Waits until Orca has said nothing new for a while."""
    count, start, last = len(heard_lines()), time.time(), time.time()
    while time.time() - start < timeout:
        time.sleep(0.05)
        now = len(heard_lines())
        if now != count:
            count, last = now, time.time()
        elif time.time() - last > quiet:
            return


def press(names, repeat=1):
    subprocess.run(["xdotool", "key", "--repeat", str(repeat), "--delay", "25", *names], check=True)


def keys(*names, repeat=1):
    """Presses keys, then returns everything heard until speech settles."""
    before = len(heard_lines())
    press(names, repeat)
    wait_quiet()
    return heard_lines()[before:]


def step(what, names, want, repeat=1, timeout=15.0):
    """Presses keys and checks that what is heard next matches the pattern
    want (the speech server may split one utterance into sentences)."""
    before = len(heard_lines())
    press(names, repeat)
    deadline = time.time() + timeout
    while not re.search(want, " ".join(heard_lines()[before:])) and time.time() < deadline:
        time.sleep(0.05)
    wait_quiet()
    heard = heard_lines()[before:]
    print(f"{what}: {' | '.join(heard)}")
    if not re.search(want, " ".join(heard)):
        failures.append(f"{what}: wanted {want!r}")
        print(f"FAIL {what}: wanted {want!r}")
    return heard


def tab_to(name, limit=25):
    """Tabs until Orca speaks the control's name (a listener's way there)."""
    for _ in range(limit):
        if any(name in line for line in keys("Tab")):
            return
    failures.append(f"Tab never reached {name!r}")


def shown(window, pattern):
    """A number as the window shows it, read from a display's name on the bus."""
    found = pyatspi.findDescendant(window, lambda a: re.fullmatch(pattern, a.name or "") is not None)
    if found is None:
        failures.append(f"no display named like {pattern!r}")
        return r"[\d.]+"
    return re.escape(re.fullmatch(pattern, found.name).group(1))


def find_window():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "VK Calculator" and app.childCount:
                return app[0]
        time.sleep(0.05)
    sys.exit("the calculator never appeared on the accessibility bus")


window = find_window()
found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Varkmoor"], capture_output=True, text=True,
                       check=True, timeout=20)
before = len(heard_lines())
subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]], check=True)
wait_quiet(1.0)
start = heard_lines()[before:]
print(f"window focused: {' | '.join(start)}")
if not any(re.search(r"Melee slider scroll bar 0\.00", line) for line in start):
    failures.append("focus does not start on the Melee slider at level 0")

# Raise Melee to 12.34 as a player would: a hundredth, 123 tenths, three hundredths.
step("Right", ["Right"], r"\b0\.01\b")
# Orca may skip values while keys come faster than it speaks: any level it
# says is in hundredths; the one that counts is the last.
step("Page Down x123", ["Next"], r"\b\d+\.\d1\b", repeat=123)
step("Right x3", ["Right"], r"\b12\.34\b", repeat=3)
heard = keys("Left")
print(f"Left (levels never fall): {' | '.join(heard)}")
if any(re.search(r"\b12\.33\b", line) for line in heard):
    failures.append("the spring-back was heard as a fall to 12.33")

hit_points, mana = shown(window, r"Hit points (\d+)"), shown(window, r"Mana (\d+)")
uber = shown(window, r"Uber level ([\d.]+), experience \d+")
step("where am I on the slider", ["KP_Enter"],
     rf"Melee slider scroll bar 12\.34 .*Uber {uber}, strength [\d.]+, dexterity [\d.]+, "
     rf"intelligence [\d.]+, hit points {hit_points}, mana {mana}")

# Flat review, line by line down the window, to hit points and mana.
review = []
for _ in range(20):
    review += keys("KP_Prior")
    if re.search(rf"Mana {mana}\b", " ".join(review)):
        break
print(f"flat review down to mana: {' | '.join(review)}")
for want in (rf"Hit points {hit_points}\b", rf"Mana {mana}\b"):
    if not re.search(want, " ".join(review)):
        failures.append(f"flat review never read {want!r}")

tab_to("Lock Melee")
step("Space on Lock Melee", ["space"], r"Melee locked, 1st")
step("where am I on the lock", ["KP_Enter"], r"locked, 1st")
tab_to("Advance a tenth")
step("Space on >", ["space"], r"Advanced Melee 12\.44\. Uber [\d.]+, strength .*hit points \d+, mana \d+")
tab_to("Reset All")
step("Space on Reset All", ["space"],
     r"All reset\. Uber 0, strength 10, dexterity 10, intelligence 10, hit points 49, mana 30")
step("Shift+Tab back to >>, where am I", ["shift+Tab"], r"Advance a whole level")

print(f"{len(failures)} failed: {failures}" if failures else "all Orca checks passed")
sys.exit(1 if failures else 0)
