"""Plans on the running calculator under a window manager, as a person
keeps and shares them: copy, Reset All and paste with the real keys; save
through the real file dialog, then open the file in a second calculator
started as `vkcalc FILE`; and a bad file on the command line. Every display
is read back through AT-SPI."""
import os
import subprocess
import tempfile

import pyatspi

from accessible_app import DEADLINE, centre, displays_named, displays_of, fail, find, find_app, wait_for, xdotool

WINDOW_TITLE = "Varkmoor: Experience Calculator"
PROGRAM = os.environ["VKCALC_PROGRAM"]
started = []




def check(what, got, want):
    if got != want:
        fail(f"{what}: got {got!r}, want {want!r}")
    print(f"ok   {what}: got {got!r}", flush=True)




def calculators():
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "VK Calculator" and a.childCount]


def started_calculator(*arguments):
    """Starts another calculator as a person would from a shell; returns it and its window on the bus."""
    known = {app.get_process_id() for app in calculators()}
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1")
    process = subprocess.Popen([PROGRAM, *arguments], env=env, stderr=subprocess.PIPE, text=True)
    started.append(process)
    app = wait_for(lambda: next((a for a in calculators() if a.get_process_id() not in known), None),
                     lambda a: a is not None)
    if app is None:
        fail(f"{PROGRAM} {' '.join(arguments)} never appeared on the accessibility bus in {DEADLINE:.0f} s")
    window = wait_for(lambda: next((w for w in app if w is not None and w.name == WINDOW_TITLE), None),
                        lambda w: w is not None)
    return process, app, window


def box_titled(app, title):
    return next((child for child in app if child is not None and child.name == title), None)



RESET = displays_named(["(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"])
THREE_TENTHS = displays_named(["(0.3), 21", "(10.19), 13", "(10.08), 6", "(10.03), 2", "55", "31"])

try:
    app = find_app()
    window = app[0]
    melee = find(window, "Melee slider", "scroll bar")
    window_id = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$").split()[0]
    xdotool("windowactivate", "--sync", window_id)

    # Copy, Reset All, paste.
    xdotool("key", "--delay", "100", "Next", "Next", "Next")
    check("Melee raised three tenths", wait_for(lambda: displays_of(window), lambda d: d == THREE_TENTHS), THREE_TENTHS)
    xdotool("key", "ctrl+c")
    reset = find(window, "Reset All", "push button")
    xdotool("mousemove", *centre(reset))
    xdotool("click", "1")
    check("Reset All", wait_for(lambda: displays_of(window), lambda d: d == RESET), RESET)
    xdotool("key", "ctrl+v")
    check("Ctrl+V brings the plan back", wait_for(lambda: displays_of(window), lambda d: d == THREE_TENTHS),
          THREE_TENTHS)
    check("and Melee's slider", round(melee.queryValue().currentValue, 2), 0.3)

    # Save through the real file dialog.
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "three tenths.vkplan")
    xdotool("key", "ctrl+s")
    dialog = wait_for(lambda: box_titled(app, "Save plan as"), lambda d: d is not None)
    check("Ctrl+S opens the file dialog", dialog is not None, True)
    if dialog is not None:
        xdotool("key", "ctrl+a")  # the file name field has the focus
        xdotool("type", "--delay", "20", path)
        xdotool("key", "Return")
        check("the plan file is written", wait_for(lambda: os.path.exists(path), bool), True)
        with open(path, encoding="utf-8") as saved:
            text = saved.read()
        check("it starts as a plan file", text.splitlines()[0], "VK Calculator plan")

        # The saved file, opened at start-up by a second calculator.
        _, second_app, second = started_calculator(path)
        check("vkcalc FILE shows the saved plan", wait_for(lambda: displays_of(second), lambda d: d == THREE_TENTHS),
              THREE_TENTHS)
        check("with Melee's slider where it was",
              round(find(second, "Melee slider", "scroll bar").queryValue().currentValue, 2), 0.3)

    # A bad file on the command line: its reason on standard error, and the
    # window at the reset state with the same message.
    bad = os.path.join(folder, "not a plan.vkplan")
    with open(bad, "wb") as out:
        out.write(b"VK Calculator plan\n\x00\x01\x02")
    process, third_app, third = started_calculator(bad)
    message_box = wait_for(lambda: box_titled(third_app, "Open plan"), lambda b: b is not None)
    check("a bad file shows its reason in a box", message_box is not None, True)
    shown = [a.name for a in pyatspi.findAllDescendants(message_box, lambda a: a.getRoleName() == "label")] \
        if message_box is not None else []
    reason = f"{bad}: The file holds binary data, not a plan."
    check("the box names the file and the reason", reason in shown, True)
    check("the window behind it is at the reset state", displays_of(third), RESET)
    process.terminate()
    _, error = process.communicate(timeout=30)
    check("standard error says the same", f"vkcalc: {reason}" in error.splitlines(), True)
finally:
    for process in started:
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=30)

print("all plan checks passed")
