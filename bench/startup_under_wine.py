"""Start-up and peak memory of the Windows program under Wine, each as a ratio
to a bare Qt window under Wine in the same run: startup_probe.exe opens either
the calculator or a bare window with the same widgets, says "painted" on its
first painted frame and its peak working set as it ends. It runs from the
unzipped portable folder, so both load exactly the zip's DLLs and plugins.
Rounds alternate between the two, so a busy spell hits both alike.
Then the zip's size and what in it weighs most.

Run by tests/windows/run_wine_desktop.sh (scripts/bench_windows.sh).
Usage: startup_under_wine.py ZIP PROBE_EXE [ROUNDS]"""
import os
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

ZIP, PROBE = sys.argv[1], sys.argv[2]
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 10
WORK = os.environ["VKCALC_WORK"]
WINE = os.environ.get("VKCALC_WINE", "wine64")


def run_probe(probe, mode):
    start = time.monotonic()
    process = subprocess.Popen([WINE, probe, mode], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               env=dict(os.environ, LC_ALL="C.UTF-8"))
    painted = peak = None
    for line in process.stdout:
        if line.startswith("painted") and painted is None:
            painted = time.monotonic() - start
        elif line.startswith("peak_working_set_kib"):
            peak = int(line.split()[1])
    process.wait()
    if painted is None or peak is None:
        sys.exit(f"the probe ({mode}) did not report")
    return painted, peak


def main():
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(WORK)
        entries = archive.infolist()
    folder = os.path.join(WORK, entries[0].filename.split("/")[0])
    probe = os.path.join(folder, "startup_probe.exe")
    shutil.copyfile(PROBE, probe)

    run_probe(probe, "bare")  # the first start after a fresh prefix fills Wine's caches: not counted
    times = {"bare": [], "calculator": []}
    peaks = {"bare": [], "calculator": []}
    for _ in range(ROUNDS):
        for mode in ("bare", "calculator"):
            painted, peak = run_probe(probe, mode)
            times[mode].append(painted)
            peaks[mode].append(peak)

    t_bare, t_calc = statistics.median(times["bare"]), statistics.median(times["calculator"])
    m_bare, m_calc = statistics.median(peaks["bare"]), statistics.median(peaks["calculator"])
    print(f"Start-up to the first painted frame, median of {ROUNDS}: calculator {t_calc * 1000:.0f} ms, "
          f"bare Qt window {t_bare * 1000:.0f} ms, ratio {t_calc / t_bare:.2f}")
    print(f"Peak working set, median of {ROUNDS}: calculator {m_calc:.0f} KiB, bare Qt window {m_bare:.0f} KiB, "
          f"ratio {m_calc / m_bare:.2f}")

    print(f"The zip: {os.path.getsize(ZIP) / 1e6:.2f} MB, {sum(e.file_size for e in entries) / 1e6:.2f} MB unpacked")
    for entry in sorted(entries, key=lambda e: -e.compress_size)[:8]:
        print(f"  {entry.compress_size / 1e6:6.2f} MB zipped, {entry.file_size / 1e6:6.2f} MB  {entry.filename}")


main()
