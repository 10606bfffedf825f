#!/usr/bin/env python3
"""Start-up benchmark: exec to the menu's first drawn frame, the game against
a trivial SDL program that opens a window and presents, in the same run.

Both are timed by one preloaded library (startup/FirstPresent.cpp) at the moment
SDL_RenderPresent returns: the baseline's first present, and the game's first
present whose picture shows something (rows of it read back before each
present, in both programs; the blank start-up frame does not count). Warm: the
files were just read. Cold: before each start every file the program mapped in
an earlier start (its /proc/PID/maps at that frame: binary, every shared
library, the GL driver and the compiler it loads) and, for the game, its
assets are dropped from the page cache with posix_fadvise, which needs no
privileges; pages another live process keeps mapped stay (the X server's
libraries), and how much stayed is printed, so "cold" is a floor, not a
freshly booted machine. Starts alternate game and baseline, in turn first, so
that drift in the machine's load hits both alike. See bench/README.md.
"""
import argparse
import ctypes
import mmap
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb


def mapped_files(maps_path):
    """The regular files a process had mapped, from a copy of its /proc/PID/maps."""
    files = set()
    with open(maps_path) as f:
        for line in f:
            fields = line.split(maxsplit=5)
            path = fields[5].strip() if len(fields) == 6 else ""
            if path.startswith("/") and not path.startswith(("/dev/", "/proc/", "/sys/", "/SYSV")) \
                    and not path.endswith("(deleted)") and os.path.isfile(path):
                files.add(path)
    return sorted(files)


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


_libc = ctypes.CDLL(None, use_errno=True)
_libc.mmap.restype = ctypes.c_void_p
_libc.mmap.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int,
                       ctypes.c_int, ctypes.c_long]
_libc.munmap.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
_libc.mincore.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_char_p]


def cached_bytes(paths):
    """(bytes of these files in the page cache, their size), by mincore."""
    page = os.sysconf("SC_PAGE_SIZE")
    cached = total = 0
    for p in paths:
        try:
            fd = os.open(p, os.O_RDONLY)
        except OSError:
            continue
        try:
            size = os.fstat(fd).st_size
            if size == 0:
                continue
            total += size
            addr = _libc.mmap(None, size, mmap.PROT_READ, mmap.MAP_SHARED, fd, 0)
            if addr in (None, ctypes.c_void_p(-1).value):
                continue
            pages = (size + page - 1) // page
            vec = ctypes.create_string_buffer(pages)
            if _libc.mincore(addr, size, vec) == 0:
                cached += sum(b & 1 for b in vec.raw) * page
            _libc.munmap(addr, size)
        finally:
            os.close(fd)
    return min(cached, total), total


def time_start(command, env, drawn, timeout, maps=None):
    """(milliseconds from just before exec to the present that counts, its number)."""
    with tempfile.TemporaryDirectory() as tmp:
        mark = os.path.join(tmp, "present")
        run_env = dict(env, FIRST_PRESENT_FILE=mark, FIRST_PRESENT_EXIT="1")
        if drawn:
            run_env["FIRST_PRESENT_DRAWN"] = "1"
        if maps:
            run_env["FIRST_PRESENT_MAPS"] = maps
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
            ns, number = f.read().split()
        return (int(ns) - start) / 1e6, int(number)


def start_display():
    """An Xvfb display of our own unless DISPLAY is set; returns (display, process)."""
    if os.environ.get("DISPLAY"):
        return os.environ["DISPLAY"], None
    return start_xvfb()


def spread(values):
    return f"{statistics.median(values):7.1f} ({min(values):.0f}-{max(values):.0f})"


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
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=shim, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    # name: (command, ends at the first drawn frame, files read besides those mapped)
    programs = {
        "baseline": ([baseline], False, []),
        "game": ([game, "--windowed", "--data-dir", data], True,
                 [os.path.realpath(f) for f in files_under(assets)]),
    }
    files, results, presents, left = {}, {}, {}, {}
    try:
        for name, (command, drawn, read) in programs.items():
            # Fills the cache, unmeasured, and notes what the program maps.
            maps = os.path.join(data, f"{name}.maps")
            time_start(command, env, drawn, a.timeout, maps)
            files[name] = sorted(set(mapped_files(maps)) | set(read))
        for state in ("warm", "cold"):
            for i in range(a.runs):
                order = list(programs) if i % 2 == 0 else list(reversed(programs))
                for name in order:
                    command, drawn, _ = programs[name]
                    if state == "cold":
                        drop_from_cache(files[name])
                        left.setdefault(name, []).append(cached_bytes(files[name]))
                    ms, number = time_start(command, env, drawn, a.timeout)
                    results.setdefault((state, name), []).append(ms)
                    presents.setdefault(name, []).append(number)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if xvfb:
            xvfb.kill()

    load = os.getloadavg()
    print(f"exec to the menu's first drawn frame (baseline: its first present), ms:")
    print(f"median (range) of {a.runs} starts each, alternating; load average "
          f"{load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on {os.cpu_count()} cores")
    print(f"{'cache':<6} {'baseline':>17} {'game':>17} {'ratio':>6}  goal <= 1.5")
    worst = 0
    for state in ("warm", "cold"):
        b, g = results[(state, "baseline")], results[(state, "game")]
        ratio = statistics.median(g) / statistics.median(b)
        worst = max(worst, ratio)
        print(f"{state:<6} {spread(b):>17} {spread(g):>17} {ratio:6.2f}")
    for name in programs:
        mb = sum(os.path.getsize(f) for f in files[name] if os.path.exists(f)) / 2**20
        kept = statistics.median(c for c, _ in left[name]) / 2**20
        numbers = sorted(set(presents[name]))
        print(f"{name}: {len(files[name])} files, {mb:.1f} MB, dropped before each cold start; "
              f"still cached after the drop (mapped by other processes): {kept:.1f} MB; "
              f"the frame timed was present number {'/'.join(map(str, numbers))}")
    return 0 if worst <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())
