"""An Xvfb display of the benchmarks' own. Xvfb picks a free number itself
(-displayfd): several benchmarks may start displays at once."""

import os
import subprocess


def start_xvfb(screen="1920x1080"):
    """Starts Xvfb at SCREEN (WIDTHxHEIGHT); returns (display, process)."""
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{screen}x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        raise RuntimeError("Xvfb did not start")
    return f":{number}", proc
