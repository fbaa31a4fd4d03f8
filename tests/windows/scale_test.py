"""The portable zip's program at Windows' 150 % display scale (LogPixels 144,
set by run_wine_desktop.sh --dpi 144), beside the Linux program at the same
scale on the same display.

The window must be drawn at 1.5 times its size, and every caption in the
carried typeface and whole: a caption drawn in another face is wider, and
the right-aligned ones lose their first letter to the edge of their control.
Each caption's ink is found in a screenshot of each program; the Windows
captions must be as wide as the Linux ones, which are drawn from the same
faces (within a few pixels: hinting differs), and none may touch the side it
would be cut on.

Run by run_wine_desktop.sh --dpi 144 (DISPLAY, WINEPREFIX, VKCALC_WORK).
Usage: scale_test.py ZIP LINUX_PROGRAM"""
import os
import subprocess
import sys
import zipfile

from wine_desktop import ATTRIBUTES, ENV, SKILLS, WINE, WORK, Window, check, failures

ZIP, LINUX_PROGRAM = sys.argv[1], sys.argv[2]
SCALE = 1.5
WINDOW_SIZE = (391, 326)  # the client area at 100 %, in pixels

# The captions drawn by the window's labels, in twips (15 a pixel at 100 %):
# the frame's position plus the label's within it, and the side text grows
# from; a caption too wide is cut on the other side.
CAPTIONS = [
    ("Melee", SKILLS, (135, 270, 870, 195), "left"),
    ("Ranged", SKILLS, (135, 855, 870, 195), "left"),
    ("Nature Magic", SKILLS, (135, 1440, 1140, 195), "left"),
    ("Combat Magic", SKILLS, (135, 2025, 1185, 195), "left"),
    ("Strength", ATTRIBUTES, (180, 315, 780, 195), "right"),
    ("Dexterity", ATTRIBUTES, (180, 585, 780, 195), "right"),
    ("Intelligence", ATTRIBUTES, (90, 855, 870, 195), "right"),
]
WIDTH_TOLERANCE = 5  # pixels at 150 %: the same face with other hinting


def screenshot(window, name):
    path = os.path.join(WORK, name)
    subprocess.run(["import", "-window", window.id, path], check=True, env=ENV, timeout=60)
    return path


def size_of(path):
    got = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    return tuple(int(n) for n in got.stdout.split())


def ink(path, frame, box):
    """Where the dark pixels of one caption lie within its control: (left, width, control width)."""
    left = round((frame[0] + box[0]) / 15 * SCALE)
    top = round((frame[1] + box[1]) / 15 * SCALE)
    right = round((frame[0] + box[0] + box[2]) / 15 * SCALE)
    bottom = round((frame[1] + box[1] + box[3]) / 15 * SCALE)
    got = subprocess.run(["convert", path, "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                          "-colorspace", "Gray", "-threshold", "50%", "-format", "%@", "info:"],
                         capture_output=True, text=True, check=True).stdout  # WxH+X+Y
    width, rest = got.split("x", 1)
    return int(rest.split("+")[1]), int(width), right - left


def main():
    folder = os.path.join(WORK, "portable")
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(folder)
        top = archive.namelist()[0].split("/")[0]

    windows = Window([WINE, os.path.join(folder, top, "vkcalc.exe")])
    windows_shot = screenshot(windows, "windows.png")
    windows.close()
    linux = Window(["env", f"QT_SCALE_FACTOR={SCALE}", "QT_QPA_PLATFORM=xcb", LINUX_PROGRAM])
    linux_shot = screenshot(linux, "linux.png")
    linux.close()

    width, height = size_of(windows_shot)
    check("the window is drawn at 150 %",
          all(abs(got - size * SCALE) <= 1 for got, size in zip((width, height), WINDOW_SIZE)), f"{width} x {height}")
    for name, frame, box, grows_from in CAPTIONS:
        left, drawn, room = ink(windows_shot, frame, box)
        _, linux_drawn, _ = ink(linux_shot, frame, box)
        cut = left == 0 if grows_from == "right" else left + drawn >= room
        check(f"{name}: whole", not cut, f"ink from {left} to {left + drawn} of {room} pixels")
        check(f"{name}: in the carried typeface", abs(drawn - linux_drawn) <= WIDTH_TOLERANCE,
              f"{drawn} pixels wide, on Linux {linux_drawn}")

    print(f"{len(failures)} failed" if failures else "all passed", flush=True)
    sys.exit(1 if failures else 0)


main()
