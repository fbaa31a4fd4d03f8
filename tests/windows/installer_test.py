"""The setup program in a fresh Wine prefix, as an ordinary user: an older
build installed first, then this one over it, then a plan opened by its
association, then a silent uninstall that leaves nothing of the calculator's
behind and another program's association as it found it.

The older build is this one's folder with another version number and a file
that only it had: the upgrade must take that file away.

Run by run_wine_desktop.sh (DISPLAY, WINEPREFIX, VKCALC_WORK).
Usage: installer_test.py SETUP_EXE DIST_FOLDER INSTALLER_NSI ICON_FOLDER PACKAGE_PY"""
import filecmp
import importlib.util
import os
import shutil
import subprocess
import sys

from wine_desktop import ENV, PREFIX, WINE, WORK, Window, check, failures, right_arrow, run, wait_for

SETUP, DIST, NSI, ICONS, PACKAGE_PY = sys.argv[1:6]
PROGID = "VKCalculator.Plan"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.vkcalc"
CLASSES = r"HKCU\Software\Classes"
MACHINE_CLASSES = r"HKLM\Software\Classes"


def wine(*args):
    """A Windows program run to its end."""
    subprocess.run([WINE, *args], env=ENV, check=True, capture_output=True, timeout=600)


def registry(key, value=None):
    """A value from the registry, or None when the key or the value is not there."""
    args = ["reg", "query", key] + (["/ve"] if value == "" else ["/v", value] if value else [])
    got = subprocess.run([WINE, *args], env=ENV, capture_output=True, text=True, timeout=120)
    if got.returncode != 0:
        return None
    if value is None:
        return got.stdout
    for line in got.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            data = parts[2] if len(parts) == 3 else ""
            # reg's words for a key whose default value was never written
            return None if value == "" and data == "(value not set)" else data
    return None


def unix_path(windows_path):
    """Where a Windows path is on Linux, through the drive's own folder (not dosdevices' link)."""
    return os.path.realpath(run("winepath", "-u", windows_path))


def older_setup():
    """The setup program of an "older build": version 1.0.0, with one file more."""
    found = importlib.util.spec_from_file_location("package", PACKAGE_PY)
    package = importlib.util.module_from_spec(found)
    found.loader.exec_module(package)
    folder = os.path.join(WORK, "older", os.path.basename(DIST))
    shutil.copytree(DIST, folder)
    with open(os.path.join(folder, "only-in-1.0.0.txt"), "w") as f:
        f.write("a file the newer version no longer has\n")
    files = os.path.join(WORK, "older-files.nsh")
    package.write_nsis_files(folder, files)
    setup = os.path.join(WORK, "older-setup.exe")
    run("makensis", "-V2", "-DVERSION=1.0.0", f"-DDIST={folder}", f"-DICONS={ICONS}", "-DSIZE_KB=1",
        f"-DFILES={files}", f"-DOUTFILE={setup}", NSI)
    return setup


def calculator_running():
    """Whether a vkcalc.exe runs in this Wine prefix (Wine's own processes, seen from Linux)."""
    for pid in subprocess.run(["pgrep", "-f", "vkcalc.exe"], capture_output=True, text=True).stdout.split():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"WINEPREFIX={PREFIX}".encode() in environ.read().split(b"\0"):
                    return True
        except OSError:
            pass  # ended meanwhile
    return False


def main():
    local_app_data = unix_path(run(WINE, "cmd", "/c", "echo", "%LOCALAPPDATA%").strip())
    install_dir = os.path.join(local_app_data, "Programs", "VK Calculator")
    start_menu = unix_path(run(WINE, "cmd", "/c", "echo", "%APPDATA%").strip() +
                           r"\Microsoft\Windows\Start Menu\Programs")
    shortcut = os.path.join(start_menu, "VK Calculator.lnk")

    # Another program already offers to open plan files; that must survive us.
    run(WINE, "reg", "add", CLASSES + r"\.vkplan\OpenWithProgids", "/v", "Other.Editor", "/d", "", "/f")

    wine(older_setup(), "/S")
    check("the older build installs", registry(UNINSTALL_KEY, "DisplayVersion") == "1.0.0" and
          os.path.exists(os.path.join(install_dir, "only-in-1.0.0.txt")))

    wine(SETUP, "/S")
    check("the silent install started no calculator", not calculator_running())
    check("installed under the user's local programs folder", os.path.isfile(os.path.join(install_dir, "vkcalc.exe")),
          install_dir)
    check("the upgrade left none of the older build's files", not os.path.exists(
        os.path.join(install_dir, "only-in-1.0.0.txt")))
    same = filecmp.dircmp(DIST, install_dir)
    check("every file of the zip's folder is installed, unchanged",
          not same.left_only and not same.diff_files and all(
              not sub.left_only and not sub.diff_files for sub in same.subdirs.values()),
          f"missing {same.left_only}, differing {same.diff_files}")
    check("installed files: the zip's folder and the uninstaller, nothing else",
          sorted(same.right_only) == ["uninstall.exe"], str(same.right_only))
    check("a Start menu shortcut", os.path.isfile(shortcut), shortcut)

    version = os.path.basename(DIST).split("-")[1]
    exe = run("winepath", "-w", os.path.join(install_dir, "vkcalc.exe"))
    expected = {
        "DisplayName": "VK Calculator",
        "DisplayVersion": version,
        "Publisher": "The VK Calculator developers",
        "DisplayIcon": exe + ",0",
        "UninstallString": '"' + run("winepath", "-w", os.path.join(install_dir, "uninstall.exe")) + '"',
    }
    for value, want in expected.items():
        got = registry(UNINSTALL_KEY, value)
        check(f"Apps & features: {value}", got == want, f"{got!r}")
    size = registry(UNINSTALL_KEY, "EstimatedSize")
    check("Apps & features: EstimatedSize in KiB", size is not None and int(size, 16) > 1000, f"{size}")
    check("nothing for all users", registry(UNINSTALL_KEY.replace("HKCU", "HKLM")) is None and
          registry(MACHINE_CLASSES + r"\.vkplan") is None and registry(MACHINE_CLASSES + "\\" + PROGID) is None)
    check("plan files: the open command",
          registry(CLASSES + rf"\{PROGID}\shell\open\command", "") == f'"{exe}" "%1"')
    check("plan files: the plan icon", registry(CLASSES + rf"\{PROGID}\DefaultIcon", "") == f'"{exe}",1')
    check("plan files: .vkplan opens with the calculator", registry(CLASSES + r"\.vkplan", "") == PROGID)

    # The installed calculator makes a plan; it is saved, then opened by the
    # association, as a double click in Explorer would.
    calculator = Window([WINE, os.path.join(install_dir, "vkcalc.exe")])
    calculator.click(right_arrow(0))
    calculator.click(right_arrow(0))
    plan = calculator.read()
    calculator.close()
    shared = os.path.join(WORK, "shared plan.vkplan")
    with open(shared, "w", encoding="utf-8") as f:
        f.write(plan)
    # Windows looks up a file's type in HKEY_CLASSES_ROOT, its view of the
    # user's classes over the machine's; Wine 8 shows only the machine's
    # (WineHQ bug 14771). The user's two keys are copied there, as they are,
    # for as long as Wine's shell opens the plan, and taken away again.
    for key in (".vkplan", PROGID):
        run(WINE, "reg", "copy", rf"{CLASSES}\{key}", rf"{MACHINE_CLASSES}\{key}", "/s", "/f")
    opened = Window([WINE, "start", "/unix", shared])
    check("wine start opens the plan in the installed calculator", opened.read() == plan)
    opened.close()
    for key in (".vkplan", PROGID):
        run(WINE, "reg", "delete", rf"{MACHINE_CLASSES}\{key}", "/f")

    # The uninstaller hands over to a copy of itself and ends at once; its
    # last step takes the Apps & features entry away.
    wine(os.path.join(install_dir, "uninstall.exe"), "/S")
    wait_for("the uninstall to finish", lambda: registry(UNINSTALL_KEY), lambda entry: entry is None)
    check("the uninstall leaves no file of the program", not os.path.exists(install_dir))
    check("the uninstall removes the shortcut", not os.path.exists(shortcut))
    check("the uninstall removes the Apps & features entry", registry(UNINSTALL_KEY) is None)
    check("the uninstall removes the ProgID", registry(CLASSES + "\\" + PROGID) is None)
    left = registry(CLASSES + r"\.vkplan", "")
    check("the uninstall leaves .vkplan to nobody", left is None, repr(left))
    check("the uninstall takes back its own offer only",
          registry(CLASSES + r"\.vkplan\OpenWithProgids", PROGID) is None and
          registry(CLASSES + r"\.vkplan\OpenWithProgids", "Other.Editor") is not None)

    print(f"{len(failures)} failed" if failures else "all passed", flush=True)
    sys.exit(1 if failures else 0)


main()
