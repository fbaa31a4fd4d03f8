"""Shared by the Windows drivers: checks, waits, real input with xdotool,
a running calculator's window and its readings through the clipboard."""
import os
import re
import subprocess
import sys
import time

WORK = os.environ["VKCALC_WORK"]
PREFIX = os.environ["WINEPREFIX"]
WINE = os.environ.get("VKCALC_WINE", "wine64")
TITLE = "Varkmoor: Experience Calculator"
DEADLINE = 90  # seconds: only stops a test that hangs on a very busy machine
ENV = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
failures = []


def check(what, ok, detail=""):
    print(f"{'ok  ' if ok else 'FAIL'} {what}{': ' + detail if detail else ''}", flush=True)
    if not ok:
        failures.append(what)


def run(*args, **kwargs):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, timeout=DEADLINE,
                          env=ENV, **kwargs).stdout.strip()


def xdotool(*args):
    return run("xdotool", *args)


def wait_for(what, read, done):
    deadline = time.monotonic() + DEADLINE
    while True:
        value = read()
        if done(value):
            return value
        if time.monotonic() > deadline:
            check(what, False, f"not seen in {DEADLINE} s; last: {value!r}")
            sys.exit(1)
        time.sleep(0.05)


# Where the controls stand in the window's client area, in twips (1440 an
# inch, 15 a pixel at 100 %): a frame's position plus the control's within it.
SKILLS = (45, 45)
ATTRIBUTES = (45, 2655)


def point(box, fx=0.5, fy=0.5, frame=(0, 0)):
    left, top, width, height = box
    return (round((frame[0] + left + fx * width) / 15), round((frame[1] + top + fy * height) / 15))


SLIDERS = [(135, 495 + 585 * i, 4380, 240) for i in range(4)]
LOCKS = [(4635, 495 + 585 * i, 240, 240) for i in range(4)]
ADVANCE_TENTH = point((4950, 495, 240, 1995), frame=SKILLS)
ADVANCE_LEVEL = point((5220, 495, 465, 1995), frame=SKILLS)
RESET = point((4680, 3735, 780, 195))
LOGO = point((4680, 3960, 1185, 705))


def right_arrow(i):
    left, top, width, height = SLIDERS[i]
    return point((left + width - height, top, height, height), frame=SKILLS)


def track(i, fx):
    return point(SLIDERS[i], fx=fx, frame=SKILLS)


def lock(i):
    return point(LOCKS[i], frame=SKILLS)


class Window:
    """One running calculator: its X window, real input to it, and its readings."""

    count = 0

    def __init__(self, command, cwd=None, activate=True):
        before = set(self.windows())
        Window.count += 1
        self.stderr_path = os.path.join(WORK, f"program-{Window.count}.stderr")
        with open(self.stderr_path, "w") as stderr:
            self.process = subprocess.Popen(command, cwd=cwd, env=ENV, stdout=subprocess.DEVNULL, stderr=stderr)
        self.id = wait_for("the window appears", lambda: [w for w in self.windows() if w not in before],
                           lambda new: len(new) == 1)[0]
        if activate:
            self.activate()

    @staticmethod
    def windows():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(TITLE)}$"],
                               capture_output=True, text=True, env=ENV)
        return found.stdout.split()

    def activate(self):
        """Gives the window the focus, as a click on its title would, and waits until it has it."""

        def focused():
            subprocess.run(["xdotool", "windowactivate", "--sync", self.id], capture_output=True, env=ENV,
                           timeout=DEADLINE)
            return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                                  env=ENV).stdout.strip()

        wait_for("the window has the focus", focused, lambda w: w == self.id)

    def move_to(self, at):
        xdotool("mousemove", "--sync", "--window", self.id, str(at[0]), str(at[1]))

    def click(self, at, button=1):
        self.move_to(at)
        xdotool("click", str(button))

    def keys(self, *names):
        self.activate()
        xdotool("key", "--delay", "40", *names)

    def read(self):
        """Everything the window shows, as Ctrl+C copies it."""
        clear_clipboard()
        self.keys("ctrl+c")
        return wait_for("the window's copy", clipboard, lambda text: "VKPLAN" in text)

    def close(self):
        """Closes the window as a player would (Alt+F4 to the window manager);
        returns what the program wrote on standard error."""
        self.keys("alt+F4")
        try:
            self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            check("the program ends when its window is closed", False)
        with open(self.stderr_path, encoding="utf-8", errors="replace") as stderr:
            return stderr.read()


def clear_clipboard():
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input="", text=True, check=True, env=ENV)


def clipboard():
    got = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, env=ENV)
    return got.stdout.decode("utf-8", "replace").replace("\r\n", "\n") if got.returncode == 0 else ""


def put_on_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True, check=True, env=ENV)


