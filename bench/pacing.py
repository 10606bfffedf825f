#!/usr/bin/env python3
"""Frame pacing and the main thread's CPU at 60 Hz, windowed under a private
Xvfb: the game and, interleaved with it, the trivial window it is compared
with (pacing/Baseline.cpp: the game's renderer and pacer, only clearing and
presenting, then also copying one grid-sized texture over the whole window).

Each case is started afresh for each sample, in an order that turns round from
sample to sample, so that the machine's drift hits every case alike. A sample
lets the program settle, then reads the CPU time of its main thread and of all
its threads (the scheduler's nanoseconds, /proc/PID/task/*/schedstat) over the
measured seconds, and the frame intervals of its --frame-log. Printed per case:
the median and range over the samples of each figure, then the game's main
thread over each baseline's (medians). See bench/README.md.
"""
import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb


def run_ns(pid, tid=None):
    """CPU nanoseconds of one thread, or of every live thread of the process."""
    paths = [f"/proc/{pid}/task/{tid}/schedstat"] if tid else glob.glob(
        f"/proc/{pid}/task/*/schedstat")
    total = 0
    for p in paths:
        try:
            with open(p) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def window_size(pid, env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    if not out:
        return None
    geo = subprocess.run(["xdotool", "getwindowgeometry", out[0]], env=env, capture_output=True,
                         text=True).stdout
    for line in geo.splitlines():
        if "Geometry:" in line:
            return line.split()[-1]
    return None


def sample(command, env, settle, seconds, log):
    """One start of a program: its figures over the measured seconds."""
    proc = subprocess.Popen(command + ["--frame-log", log], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if proc.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early (code {proc.returncode})")
        with open(log) as f:
            skip = len(f.readlines())
        t0, m0, p0 = time.monotonic(), run_ns(proc.pid, proc.pid), run_ns(proc.pid)
        time.sleep(seconds)
        t1, m1, p1 = time.monotonic(), run_ns(proc.pid, proc.pid), run_ns(proc.pid)
        size = window_size(proc.pid, env)
    finally:
        proc.kill()
        proc.wait()
    with open(log) as f:
        frames = sorted(float(x) for x in f.read().split()[skip:])
    wall = (t1 - t0) * 1e9
    n = len(frames)
    if n == 0:
        raise RuntimeError(f"{command[0]} presented nothing while measured")
    return {
        "main %": 100 * (m1 - m0) / wall,
        "process %": 100 * (p1 - p0) / wall,
        "frames": n,
        "median ms": frames[n // 2],
        "p99 ms": frames[min(n - 1, int(n * 0.99))],
        "worst ms": frames[-1],
        "within 1 ms %": 100 * sum(15.667 <= x <= 17.667 for x in frames) / n,
    }, size


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 usage="bench/pacing.sh [options] [-- GAME OPTIONS...]")
    ap.add_argument("--build", default=os.path.join(here, "..", "build", "release"))
    ap.add_argument("--samples", type=int, default=5, help="starts of each case (default 5)")
    ap.add_argument("--seconds", type=float, default=8, help="measured seconds a sample (8)")
    ap.add_argument("--settle", type=float, default=4, help="seconds before measuring (4)")
    ap.add_argument("--screen", default="1920x1080")
    argv = sys.argv[1:]
    game_options = []
    if "--" in argv:
        game_options = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    a = ap.parse_args(argv)
    if a.samples < 1:
        sys.exit("--samples must be at least 1")

    build = os.path.abspath(a.build)
    game = os.path.join(build, "moondash")
    baseline = os.path.join(build, "bench", "pacing", "moondash_pacing_baseline")
    for p in (game, baseline):
        if not os.path.exists(p):
            sys.exit(f"missing {p}: build the Release tree first (bench/README.md)")

    display, xvfb = start_xvfb(a.screen)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    env.pop("LD_PRELOAD", None)
    results = {}
    try:
        with tempfile.TemporaryDirectory() as work:
            save = os.path.join(work, "save")
            log = os.path.join(work, "frames.log")
            game_cmd = [game, "--data-dir", save] + game_options
            # The game's window takes the desktop's size with no saved settings;
            # its first sample says which, and the baselines take the same.
            first, size = sample(game_cmd, env, a.settle, a.seconds, log)
            size = size or a.screen
            results["game"] = [first]
            cases = {
                "game": game_cmd,
                "clear": [baseline, "--size", size],
                "picture": [baseline, "--size", size, "--picture"],
            }
            names = list(cases)
            for i in range(a.samples):
                turn = i % len(names)
                for name in names[turn:] + names[:turn]:
                    if name == "game" and i == 0:
                        continue
                    results.setdefault(name, []).append(
                        sample(cases[name], env, a.settle, a.seconds, log)[0])
    finally:
        xvfb.kill()
        xvfb.wait()

    load = os.getloadavg()
    print(f"60 Hz under Xvfb {a.screen}, window {size}; game options: "
          f"{' '.join(game_options) or '(menu)'}")
    print(f"median (range) of {a.samples} samples of {a.seconds:g} s each, interleaved; "
          f"load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on {os.cpu_count()} cores")
    keys = list(results["game"][0])
    print(f"{'':<8}" + "".join(f"{k:>22}" for k in keys))
    for name in ("game", "clear", "picture"):
        row = f"{name:<8}"
        for k in keys:
            v = [s[k] for s in results[name]]
            row += f"{statistics.median(v):>9.2f} ({min(v):.2f}-{max(v):.2f})".rjust(22)
        print(row)
    game_main = statistics.median(s["main %"] for s in results["game"])
    for name in ("clear", "picture"):
        b = statistics.median(s["main %"] for s in results[name])
        if b > 0:
            print(f"game over baseline ({name}), main thread CPU: {game_main / b:.2f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
