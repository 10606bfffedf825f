#!/usr/bin/env python3
"""Memory benchmark: peak resident memory of a self-played windowed game at 1, 5
and 10 minutes, against an empty SDL window kept open as long, in the same run.

The game runs with --autoplay under its own Xvfb display, and the baseline
(startup/Baseline.cpp) under another, side by side. The game first sits in the
menu for 15 seconds (the "menu" figure); then Return is pressed every 3 seconds,
which leaves a finished run's results and starts the next run from the menu and
does nothing during a run, so the runner plays run after run by itself. Audio
mixes on OpenAL's null device, which streams and mixes as a sound card would.
Peak memory is the kernel's high-water mark (VmHWM), sampled with the current
resident size (VmRSS). See bench/README.md.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb


def status(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                out[key] = int(value.split()[0]) / 1024  # MB
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(here, "..", "build", "release"),
                    help="a Release build tree (default build/release)")
    ap.add_argument("--minutes", default="1,5,10",
                    help="when to sample, in minutes (default 1,5,10)")
    a = ap.parse_args()
    marks = [float(m) for m in a.minutes.split(",")]

    build = os.path.abspath(a.build)
    game = os.path.join(build, "moondash")
    baseline = os.path.join(build, "bench", "startup", "moondash_startup_baseline")
    for p in (game, baseline):
        if not os.path.exists(p):
            sys.exit(f"missing {p}: build the Release tree first (bench/README.md)")

    # Each program gets a display of its own, whatever DISPLAY says.
    game_display, game_x = start_xvfb()
    base_display, base_x = start_xvfb()
    data = tempfile.mkdtemp(prefix="moondash-memory-")
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    env.pop("LD_PRELOAD", None)
    procs = []
    rows = []
    try:
        g = subprocess.Popen([game, "--windowed", "--autoplay", "--data-dir", data],
                             env=dict(env, DISPLAY=game_display), **quiet)
        b = subprocess.Popen([baseline, "--seconds", str(marks[-1] * 60 + 60)],
                             env=dict(env, DISPLAY=base_display), **quiet)
        procs = [g, b]
        start = time.monotonic()
        time.sleep(15)
        rows.append(("menu, 15 s", status(g.pid), status(b.pid)))
        next_key = time.monotonic()
        for m in marks:
            while time.monotonic() - start < m * 60:
                if g.poll() is not None:
                    sys.exit(f"the game ended early (code {g.returncode})")
                if time.monotonic() >= next_key:
                    subprocess.run(["xdotool", "key", "Return"],
                                   env=dict(env, DISPLAY=game_display), **quiet)
                    next_key += 3
                time.sleep(0.5)
            rows.append((f"{m:g} min", status(g.pid), status(b.pid)))
            print(f"{rows[-1][0]}: game {rows[-1][1]}, baseline {rows[-1][2]}", flush=True)
    finally:
        for p in procs:
            p.kill()
            p.wait()
        for x in (game_x, base_x):
            if x:
                x.kill()
        shutil.rmtree(data, ignore_errors=True)

    print(f"\n{'':<12} {'baseline':>9} {'game':>9} {'over':>7} {'game now':>9}   (MB; goal: over <= 40, flat)")
    worst = 0
    for label, gs, bs in rows:
        over = gs["VmHWM"] - bs["VmHWM"]
        worst = max(worst, over)
        print(f"{label:<12} {bs['VmHWM']:9.1f} {gs['VmHWM']:9.1f} {over:7.1f} {gs['VmRSS']:9.1f}")
    growth = rows[-1][1]["VmHWM"] - rows[1][1]["VmHWM"]
    print(f"growth of the game's peak from {rows[1][0]} to {rows[-1][0]}: {growth:.1f} MB")
    return 0 if worst <= 40 and growth <= 5 else 1


if __name__ == "__main__":
    sys.exit(main())
