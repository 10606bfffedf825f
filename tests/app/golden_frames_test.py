#!/usr/bin/env python3
"""scripts/golden-frames.py names the first frame where a run parts from the kept
one, and the fields that differ, on a small trace of a run: a chunk with a
pickup scrolls from frame 1, an enemy comes in at frame 150, a jump is heard
at frame 40 and particles fly from frame 30."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "golden-frames.py")


def trace(frames=250, plant=lambda frame, line: line):
    out = []
    for f in range(1, frames + 1):
        lines = [
            f"frame {f} rm_game",
            f'globals OS=2 lang="en" runDistance={f * 2}',
            f"entity 7 chunk_8 x={300 - f} y=0 createNext=0 width=320",
            f"entity 8 weedSimple x={330 - f} y=25 THCValue=8",
        ]
        if f >= 150:
            lines.append(f"entity 12 enemie1R x={400 - 2 * f} y=78 dir=-1")
        lines.append(f"particles {3 if 30 <= f < 60 else 0}")
        if f == 40:
            lines.append('sound "snd_jump" gain=1 pitch=1.25 priority=10')
        out += [plant(f, line) for line in lines]
    return "\n".join(out) + "\n"


def replace_at(first, old, new):
    """A plant: from frame `first` on, `old` reads `new`."""
    return lambda f, line: line.replace(old, new) if f >= first else line


class Explain(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.prefix = os.path.join(self.dir.name, "run")
        kept = self.write("kept.txt", trace())
        subprocess.run([sys.executable, SCRIPT, "keep", kept, self.prefix], check=True)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def explain(self, text):
        fresh = self.write("fresh.txt", text)
        return subprocess.run([sys.executable, SCRIPT, "explain", self.prefix, fresh],
                              check=True, capture_output=True, text=True).stdout

    def test_the_same_run_matches(self):
        self.assertIn("every frame's digest matches", self.explain(trace()))

    def test_each_fault_is_named_with_its_frame_and_field(self):
        cases = [
            # A pickup placed a pixel off from its first frame: named there.
            ("a pickup", replace_at(1, "weedSimple x=", "weedSimple x=1"),
             "first differing frame: 1", "entity 8 weedSimple.x: expected 329, actual 1329"),
            # An enemy a pixel off as it comes in: its first frame is kept.
            ("an enemy", lambda f, l: l.replace("x=100 ", "x=101 ") if f == 150 else l,
             "first differing frame: 150", "entity 12 enemie1R.x: expected 100, actual 101"),
            # A chunk moved mid-run: named at the next kept frame.
            ("a chunk", replace_at(120, "chunk_8 x=", "chunk_8 x=-"),
             "first differing frame: 120", "entity 7 chunk_8.x: expected 150, actual -150"),
            ("a sound's gain", replace_at(1, "gain=1 ", "gain=0.5 "),
             "first differing frame: 40", '"snd_jump",gain=0.5,pitch=1.25,priority=10'),
            ("the particles", replace_at(1, "particles 3", "particles 4"),
             "first differing frame: 30", "particles: expected 3, actual 4"),
            ("a global", replace_at(77, "runDistance=", "runDistance=9"),
             "first differing frame: 77", "globals.runDistance: expected 200, actual 9200"),
        ]
        for what, plant, frame, named in cases:
            with self.subTest(what):
                out = self.explain(trace(plant=plant))
                self.assertIn(frame + "\n", out)
                self.assertIn(named, out)

    def test_a_run_that_ends_early_says_so(self):
        self.assertIn("the fresh run ended after 200 frames", self.explain(trace(frames=200)))


if __name__ == "__main__":
    unittest.main()
