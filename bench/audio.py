#!/usr/bin/env python3
"""Audio engines: our mixer over SDL's audio device against OpenAL Soft.

Runs moondash_bench_audiobench once a process per engine and figure, the two
engines alternating, and prints the medians: memory the engine added at its
peak, main-thread time a frame, the other threads' share of a core, time from
a play call to the first mix that holds it, and how far our render of the
tests' scripted run is from OpenAL's. OpenAL mixes on its null device, ours
on SDL's dummy driver (the renders on the wave writer and the disk driver).
See bench/README.md.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

ENGINES = {
    "openal": {"MOONDASH_AUDIO": "openal", "ALSOFT_DRIVERS": "null"},
    "sdl": {"MOONDASH_AUDIO": "sdl", "SDL_AUDIODRIVER": "dummy"},
}


def run(binary, name, engine, extra=None):
    env = dict(os.environ, **ENGINES[engine], **(extra or {}))
    out = subprocess.run([binary, f"--benchmark_filter=^{name}/", "--benchmark_format=json"],
                         env=env, check=True, capture_output=True, text=True).stdout
    bench = json.loads(out)["benchmarks"][0]
    if bench.get("error_occurred"):
        sys.exit(f"{name} on {engine}: {bench.get('error_message')}")
    return bench


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(here, "..", "build", "release"),
                    help="a Release build tree (default build/release)")
    ap.add_argument("--runs", type=int, default=3, help="processes per engine and figure")
    a = ap.parse_args()
    binary = os.path.join(os.path.abspath(a.build), "moondash_bench_audiobench")
    if not os.path.exists(binary):
        sys.exit(f"missing {binary}: build the Release tree first (bench/README.md)")

    figures = {
        "BM_GameAudio": ["peak_added_mb", "rss_added_mb", "open_ms", "main_us_per_frame",
                         "main_p99_us", "main_pct", "other_threads_pct"],
        "BM_PlayLatency": ["median_ms", "p90_ms"],
    }
    got = {e: {} for e in ENGINES}
    for name, keys in figures.items():
        for _ in range(a.runs):
            for engine in ENGINES:
                b = run(binary, name, engine)
                for k in keys:
                    got[engine].setdefault(k, []).append(b[k])
    print(f"{'figure (median of %d)' % a.runs:28} {'openal':>12} {'sdl':>12}")
    for keys in figures.values():
        for k in keys:
            o, s = (statistics.median(got[e][k]) for e in ("openal", "sdl"))
            print(f"{k:28} {o:12.3f} {s:12.3f}")

    with tempfile.TemporaryDirectory() as folder:
        for engine in ENGINES:
            run(binary, "BM_Render", engine, {"MOONDASH_AUDIO_RENDER": folder})
        c = run(binary, "BM_RenderCompare", "sdl", {"MOONDASH_AUDIO_RENDER": folder})
        print(f"scripted run, ours against OpenAL's: worst sample difference "
              f"{c['worst_sample_diff']:.6f}, worst RMS of the difference "
              f"{c['worst_rel_rms']:.6f} of OpenAL's")


if __name__ == "__main__":
    main()
