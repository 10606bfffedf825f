#!/usr/bin/env python3
"""Start-up benchmark: exec to the first presented menu frame, the game against
a trivial SDL program that opens a window and presents, in the same run.

Both are timed by one preloaded library (startup/FirstPresent.cpp) at the moment
SDL_RenderPresent returns: the baseline's first present, the game's second (its
start-up frame comes first, the menu's first frame next). Warm: the files were
just read. Cold: before each start the program's own files (binary, shared
libraries, assets) are dropped from the page cache with posix_fadvise, which
needs no privileges; pages another process keeps mapped stay, so "cold" is a
floor, not a freshly booted machine. Runs alternate game and baseline so that
drift in the machine's load hits both alike. See bench/README.md.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def shared_libraries(binary):
    out = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    libs = []
    for line in out.splitlines():
        parts = line.split("=>")
        path = (parts[1] if len(parts) > 1 else parts[0]).split("(")[0].strip()
        if path.startswith("/"):
            libs.append(path)
    return libs


def files_under(folder):
    for root, _, names in os.walk(folder):
        for n in names:
            yield os.path.join(root, n)


def drop_from_cache(paths):
    for p in paths:
        try:
            fd = os.open(p, os.O_RDONLY)
        except OSError:
            continue
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def time_start(command, env, presents, timeout):
    """Milliseconds from just before exec to the chosen present."""
    with tempfile.TemporaryDirectory() as tmp:
        mark = os.path.join(tmp, "present")
        run_env = dict(env, FIRST_PRESENT_FILE=mark, FIRST_PRESENT_COUNT=str(presents),
                       FIRST_PRESENT_EXIT="1")
        start = time.time_ns()
        proc = subprocess.Popen(command, env=run_env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            raise RuntimeError(f"{command[0]} presented nothing in {timeout} s")
        if not os.path.exists(mark):
            raise RuntimeError(f"{command[0]} ended (code {proc.returncode}) before presenting")
        with open(mark) as f:
            return (int(f.read()) - start) / 1e6


def start_display():
    """An Xvfb display of our own unless DISPLAY is set; returns (display, process)."""
    if os.environ.get("DISPLAY"):
        return os.environ["DISPLAY"], None
    for n in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten",
                                     "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return f":{n}", proc
                time.sleep(0.05)
            proc.kill()
    raise RuntimeError("no free X display for Xvfb")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(here, "..", "build", "release"),
                    help="a Release build tree (default build/release)")
    ap.add_argument("--runs", type=int, default=10, help="starts of each program per cache state")
    ap.add_argument("--timeout", type=float, default=30)
    a = ap.parse_args()

    build = os.path.abspath(a.build)
    game = os.path.join(build, "moondash")
    baseline = os.path.join(build, "bench", "startup", "moondash_startup_baseline")
    shim = os.path.join(build, "bench", "startup", "moondash_first_present.so")
    for p in (game, baseline, shim):
        if not os.path.exists(p):
            sys.exit(f"missing {p}: build the Release tree first (bench/README.md)")
    assets = os.path.join(here, "..", "assets")

    display, xvfb = start_display()
    data = tempfile.mkdtemp(prefix="moondash-startup-")
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=shim, ALSOFT_DRIVERS="null")
    programs = {
        "baseline": ([baseline], 1, [baseline] + shared_libraries(baseline)),
        "game": ([game, "--windowed", "--data-dir", data], 2,
                 [game] + shared_libraries(game) + list(files_under(assets))),
    }
    results = {}
    try:
        for name, (command, presents, _) in programs.items():
            time_start(command, env, presents, a.timeout)  # fills the cache, unmeasured
        for state in ("warm", "cold"):
            for _ in range(a.runs):
                for name, (command, presents, files) in programs.items():
                    if state == "cold":
                        drop_from_cache(files)
                    ms = time_start(command, env, presents, a.timeout)
                    results.setdefault((state, name), []).append(ms)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if xvfb:
            xvfb.kill()

    print(f"exec to first presented menu frame, median of {a.runs} (ms)")
    print(f"{'cache':<6} {'baseline':>9} {'game':>9} {'ratio':>6}  goal <= 1.5")
    worst = 0
    for state in ("warm", "cold"):
        b = statistics.median(results[(state, "baseline")])
        g = statistics.median(results[(state, "game")])
        worst = max(worst, g / b)
        print(f"{state:<6} {b:9.1f} {g:9.1f} {g / b:6.2f}")
    return 0 if worst <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())
