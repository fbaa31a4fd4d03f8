"""The portable Windows zip as a player gets it: unzipped into a folder of a
fresh Wine prefix, started with no Qt anywhere else, and driven with the real
pointer and keyboard (xdotool) under a window manager.

What the window shows is read back through Ctrl+C: Wine hands the Windows
clipboard to X, and the copied text holds every display and the plan code.
The Linux program is given the very same input first, and every reading of
the Windows program must equal the Linux one to the letter. Holds depend on
how long a hand stays down, so they are checked by what must hold of any
hold: it repeated, in whole steps, and it stopped with its release.

Nothing waits for a quiet spell: each step waits until the clipboard holds
the new reading. The few fixed durations are input (how long a button is
held), not waits.

Run by run_wine_desktop.sh, which provides DISPLAY, WINEPREFIX and VKCALC_WORK.
Usage: zip_test.py ZIP LINUX_PROGRAM"""
import os
import random
import re
import subprocess
import sys
import time
import zipfile

from wine_desktop import (ADVANCE_LEVEL, ADVANCE_TENTH, DEADLINE, ENV, LOGO, PREFIX, RESET, WINE, WORK, Window, check,
                          clear_clipboard, clipboard, failures, lock, put_on_clipboard, right_arrow, run, track, wait_for,
                          xdotool)

ZIP, LINUX_PROGRAM = sys.argv[1], sys.argv[2]

def level(reading, skill):
    match = re.search(rf"^{skill} .*?\(([0-9.]+)\), ", reading, re.MULTILINE)
    return float(match.group(1))


# The same input, given to both programs; each step is read back.
STEPS = [
    ("three clicks on Melee's right arrow", lambda w: [w.click(right_arrow(0)) for _ in range(3)]),
    ("a click on Ranged's track", lambda w: w.click(track(1, 0.75))),
    ("Melee locked, then Nature Magic", lambda w: (w.click(lock(0)), w.click(lock(2)))),
    ("a click on >", lambda w: w.click(ADVANCE_TENTH)),
    ("a click on >>", lambda w: w.click(ADVANCE_LEVEL)),
    # Focus order: the four sliders, the Uber box, the three attribute boxes,
    # the four level boxes, the four lock boxes, >, >>, Reset All and ?.
    ("a click on Combat Magic's track, Shift+Tab and two Right arrows",
     lambda w: (w.click(track(3, 0.5)), w.keys("shift+Tab", "Right", "Right"))),
    ("Page Down twice, Page Up", lambda w: w.keys("Next", "Next", "Prior")),
    ("Shift+Tab, End", lambda w: w.keys("shift+Tab", "End")),
    ("Tab to Combat Magic's lock box, Space", lambda w: w.keys(*["Tab"] * 14, "space")),
    ("Tab to >, Space", lambda w: w.keys("Tab", "space")),
    ("Reset All", lambda w: w.click(RESET)),
    ("Ctrl+Z", lambda w: w.keys("ctrl+z")),
    ("Ctrl+Y", lambda w: w.keys("ctrl+y")),
    ("Ctrl+Z again", lambda w: w.keys("ctrl+z")),
]


def play(window):
    readings = [("the start", window.read())]
    for name, action in STEPS:
        print(f"     {name}", flush=True)
        action(window)
        readings.append((name, window.read()))
    return readings


def hold(window, at, button, seconds, off_at=None, steal=False):
    """A press held for a while (the only fixed durations here: they are the input)."""
    window.move_to(at)
    xdotool("mousedown", str(button))
    time.sleep(seconds)
    if off_at:
        window.move_to(off_at)
        time.sleep(0.4)
    if steal:
        thief = subprocess.Popen(["xmessage", "-name", "thief", "another program"], env=ENV)
        thief_window = wait_for("another program's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--classname", "thief"], capture_output=True, text=True,
            env=ENV).stdout.split(), lambda found: found)[0]
        xdotool("windowactivate", "--sync", thief_window)
    xdotool("mouseup", str(button))
    if steal:
        thief.kill()
        thief.wait()


def check_holds(window, label):
    """Holds on the Windows window: each repeats in whole steps and ends with its press."""
    window.click(RESET)
    window.click(lock(0))
    cases = [
        ("> held with the left button", ADVANCE_TENTH, 1, {}, 0.1),
        (">> held with the right button", ADVANCE_LEVEL, 3, {}, 1.0),
        ("> held, dragged off before the release", ADVANCE_TENTH, 1, {"off_at": LOGO}, 0.1),
        ("> held while another program takes the focus", ADVANCE_TENTH, 1, {"steal": True}, 0.1),
    ]
    for name, at, button, how, step in cases:
        before = level(window.read(), "Melee")
        hold(window, at, button, 1.6, **how)
        after = level(window.read(), "Melee")
        steps = (after - before) / step
        check(f"{label}: {name} repeats", steps >= 2 and abs(steps - round(steps)) < 1e-6,
              f"Melee {before} -> {after}")
        # Ended: a click on the arrow now adds exactly one hundredth, twice over.
        for _ in range(2):
            window.click(right_arrow(0))
            now = level(window.read(), "Melee")
            check(f"{label}: {name} ended with its release", abs(now - after - 0.01) < 1e-9,
                  f"Melee {after} -> {now} after one arrow click")
            after = now
    return window.read()


def check_command_line(windows_command):
    """--version and --help, into a pipe and onto the console the program was started from."""
    version = subprocess.run(windows_command + ["--version"], capture_output=True, text=True, env=ENV,
                             timeout=DEADLINE)
    check("--version into a pipe", version.returncode == 0 and version.stdout.startswith("vkcalc (VK Calculator) "),
          repr(version.stdout))
    usage = subprocess.run(windows_command + ["--help"], capture_output=True, text=True, env=ENV, timeout=DEADLINE)
    check("--help into a pipe", usage.returncode == 0 and "[file]" in usage.stdout, repr(usage.stdout[:80]))
    wrong = subprocess.run(windows_command + ["--no-such-option"], capture_output=True, text=True, env=ENV,
                           timeout=DEADLINE)
    check("a wrong option exits with status 2 and says why", wrong.returncode == 2 and "no-such-option" in wrong.stderr,
          repr(wrong.stderr[:80]))
    # A console of Wine's own on a terminal (script gives it one): cmd starts the
    # program, which has no output of its own and writes to that console.
    console = subprocess.run(["script", "-qec", " ".join([WINE, "cmd", "/c", "start", "/wait", '""',
                                                          f'"{windows_command[-1]}"', "--version"]), "/dev/null"],
                             capture_output=True, text=True, env=ENV, timeout=DEADLINE)
    check("--version on the console it was started from", "vkcalc (VK Calculator) " in console.stdout,
          repr(console.stdout[-200:]))


def main():
    # The zip in a folder with spaces and letters beyond ASCII, as players' folders have.
    folder = os.path.join(PREFIX, "drive_c", "Spiele für alle")
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(folder)
    # What a player downloads: Qt built for size and only the DLLs the program loads.
    check("the zip is at most 10 MiB", os.path.getsize(ZIP) <= 10 * 1024 * 1024, f"{os.path.getsize(ZIP)} bytes")
    (top,) = os.listdir(folder)
    exe = os.path.join(folder, top, "vkcalc.exe")
    windows_exe = "C:\\Spiele für alle\\" + top + "\\vkcalc.exe"
    windows_command = [WINE, windows_exe]

    check_command_line(windows_command)

    print("The Linux program, given the input first:", flush=True)
    linux = Window([LINUX_PROGRAM, "-platform", "xcb"])
    expected = play(linux)
    linux.close()
    if os.environ.get("VKCALC_SHOW_READINGS"):
        for name, text in expected:
            print(f"--- after {name}:\n{text}", flush=True)

    print("The Windows program from the zip, the same input:", flush=True)
    win = Window(windows_command, cwd=WORK)
    got = play(win)
    for (name, want), (_, seen) in zip(expected, got):
        check(f"after {name}: the Windows window shows what the Linux one does", seen == want,
              f"\n--- Linux ---\n{want}--- Windows ---\n{seen}" if seen != want else "")

    # A code copied on Linux, pasted on Windows.
    linux_plan = dict(expected)["Tab to >, Space"]
    put_on_clipboard(linux_plan)
    win.keys("ctrl+v")
    check("a plan copied on Linux and pasted on Windows gives the same state", win.read() == linux_plan)

    windows_plan = check_holds(win, "Windows")
    print(win.close(), end="")

    # A code copied on Windows, pasted on Linux.
    linux = Window([LINUX_PROGRAM, "-platform", "xcb"])
    put_on_clipboard(windows_plan)
    linux.keys("ctrl+v")
    check("a plan copied on Windows and pasted on Linux gives the same state", linux.read() == windows_plan)
    linux.close()

    # The Windows plan as a file, named on the command line with a Windows path.
    plans = os.path.join(WORK, "My Plans")
    os.makedirs(plans)
    with open(os.path.join(plans, "plan one.vkplan"), "w", encoding="utf-8") as f:
        f.write(windows_plan)
    windows_path = run("winepath", "-w", os.path.join(plans, "plan one.vkplan"))
    win = Window(windows_command + [windows_path], cwd=WORK)
    check(f"vkcalc.exe \"{windows_path}\" opens the plan", win.read() == windows_plan)
    win.close()

    # A file of random bytes: a message box naming the file, then the reset state.
    junk = os.path.join(WORK, "random bytes.vkplan")
    with open(junk, "wb") as f:
        f.write(random.Random(21).randbytes(4096))
    junk_path = run("winepath", "-w", junk)
    win = Window(windows_command + [junk_path], cwd=WORK, activate=False)
    box = wait_for("the message box", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Open plan$"], capture_output=True, text=True,
        env=ENV).stdout.split(), lambda found: found)[0]
    xdotool("windowactivate", "--sync", box)
    clear_clipboard()
    xdotool("key", "ctrl+c")  # a message box copies its title and text
    said = wait_for("the box's text", clipboard, lambda text: "Open plan" in text)
    refusal = f"{junk_path}: The file holds binary data, not a plan."
    check("the box names the file and the reason", refusal in said, said.strip().replace("\n", " | "))
    xdotool("key", "Return")
    check("after the refusal the window is at the reset state", win.read() == expected[0][1])
    stderr = win.close()
    check("standard error names the file and the reason", stderr == f"vkcalc: {refusal}\n", repr(stderr))

    print(f"{len([1 for _ in failures])} failed" if failures else "all passed", flush=True)
    sys.exit(1 if failures else 0)


main()
