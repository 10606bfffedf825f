#!/usr/bin/env python3
"""The golden replay's frames: what a headless run's trace (--trace) is kept as,
and where a fresh run first parts from the kept one.

  golden-frames.py keep TRACE PREFIX      writes PREFIX.frames.txt and PREFIX.states.txt
  golden-frames.py explain PREFIX TRACE   names the first frame where TRACE parts from
                                          the files PREFIX.* and the fields that differ

PREFIX.frames.txt has a line a frame: its number, a digest of its whole state
(every line the game wrote for it), the live particles and the sounds started.
PREFIX.states.txt keeps whole states where they help to name a difference: the
first and last frames, every 100th, and each frame in which an entity appears
(so a thing placed wrongly is caught with its fields as it is made). Each kept
frame lists only what changed since the kept frame before it; "gone" names an
entity that left.
"""

import hashlib
import sys

KEEP_EVERY = 100
MOST_SHOWN = 20


def frames_of(path):
    """The trace's frames in order: (number, [line, ...]), the frame line first."""
    frames = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("frame "):
                frames.append((int(line.split()[1]), [line]))
            elif frames:
                frames[-1][1].append(line)
    return frames


def fields_of(words):
    """"name=value" words as an ordered dict; values are the game's text."""
    out = {}
    for w in words:
        name, _, value = w.partition("=")
        out[name] = value
    return out


def state_of(lines):
    """One frame's lines as a state: room, globals, entities by id, particles, sounds."""
    s = {"room": "", "globals": {}, "entities": {}, "particles": "", "sounds": []}
    for line in lines:
        tag, _, rest = line.partition(" ")
        words = rest.split(" ") if rest else []
        if tag == "frame":
            s["room"] = words[1]
        elif tag == "globals":
            s["globals"] = fields_of(words)
        elif tag == "entity":
            s["entities"][words[0]] = (words[1], fields_of(words[2:]))
        elif tag == "particles":
            s["particles"] = rest
        elif tag == "sound":
            s["sounds"].append(",".join(words))
    return s


def frame_line(number, lines):
    s = state_of(lines)
    digest = hashlib.blake2b("\n".join(lines).encode("ascii"), digest_size=6).hexdigest()
    return " ".join([str(number), digest, s["particles"]] + s["sounds"])


def kept_frames(frames):
    kept, seen = set(), set()
    for i, (number, lines) in enumerate(frames):
        ids = set(state_of(lines)["entities"])
        if i == 0 or i == len(frames) - 1 or number % KEEP_EVERY == 0 or ids - seen:
            kept.add(number)
        seen |= ids
    return kept


def changes(before, after):
    """The lines of a kept frame: what differs in `after` from `before`."""
    out = []
    g = {k: v for k, v in after["globals"].items() if before["globals"].get(k) != v}
    if g:
        out.append(" ".join(["globals"] + [f"{k}={v}" for k, v in g.items()]))
    for eid, (kind, fields) in after["entities"].items():
        was = before["entities"].get(eid)
        old = was[1] if was and was[0] == kind else {}
        f = {k: v for k, v in fields.items() if old.get(k) != v}
        if f or not was:
            out.append(" ".join(["entity", eid, kind] + [f"{k}={v}" for k, v in f.items()]))
    for eid, (kind, _) in before["entities"].items():
        if eid not in after["entities"]:
            out.append(f"gone {eid} {kind}")
    out.append(f"particles {after['particles']}")
    return out


EMPTY = {"room": "", "globals": {}, "entities": {}, "particles": "", "sounds": []}


def keep(trace, prefix):
    frames = frames_of(trace)
    with open(prefix + ".frames.txt", "w", encoding="ascii") as f:
        for number, lines in frames:
            f.write(frame_line(number, lines) + "\n")
    kept = kept_frames(frames)
    last = EMPTY
    with open(prefix + ".states.txt", "w", encoding="ascii") as f:
        for number, lines in frames:
            if number not in kept:
                continue
            s = state_of(lines)
            f.write(f"frame {number} {s['room']}\n")
            for line in changes(last, s):
                f.write(line + "\n")
            last = s


def kept_states(path):
    """The states of the kept frames, by number, each whole again."""
    states, s = {}, None
    with open(path, encoding="ascii") as f:
        for line in f:
            tag, _, rest = line.rstrip("\n").partition(" ")
            words = rest.split(" ") if rest else []
            if tag == "frame":
                s = {
                    "room": words[1],
                    "globals": dict(s["globals"]) if s else {},
                    "entities": dict(s["entities"]) if s else {},
                    "particles": "",
                    "sounds": [],
                }
                states[int(words[0])] = s
            elif tag == "globals":
                s["globals"].update(fields_of(words))
            elif tag == "entity":
                kind, fields = words[1], fields_of(words[2:])
                was = s["entities"].get(words[0])
                if was and was[0] == kind:
                    fields = {**was[1], **fields}
                s["entities"][words[0]] = (kind, fields)
            elif tag == "gone":
                s["entities"].pop(words[0], None)
            elif tag == "particles":
                s["particles"] = rest
    return states


def differences(want, got):
    """Every field that differs, by name: (where, expected, actual)."""
    out = []
    if want["room"] != got["room"]:
        out.append(("room", want["room"], got["room"]))
    for k in list(want["globals"]) + [k for k in got["globals"] if k not in want["globals"]]:
        a, b = want["globals"].get(k, "(none)"), got["globals"].get(k, "(none)")
        if a != b:
            out.append((f"globals.{k}", a, b))
    ids = list(want["entities"]) + [i for i in got["entities"] if i not in want["entities"]]
    for eid in ids:
        w, g = want["entities"].get(eid), got["entities"].get(eid)
        if not w or not g or w[0] != g[0]:
            out.append((f"entity {eid}", w[0] if w else "(none)", g[0] if g else "(none)"))
            continue
        for k in list(w[1]) + [k for k in g[1] if k not in w[1]]:
            a, b = w[1].get(k, "(none)"), g[1].get(k, "(none)")
            if a != b:
                out.append((f"entity {eid} {w[0]}.{k}", a, b))
    if want["particles"] != got["particles"]:
        out.append(("particles", want["particles"], got["particles"]))
    return out


def show(diffs):
    for where, a, b in diffs[:MOST_SHOWN]:
        print(f"    {where}: expected {a}, actual {b}")
    if len(diffs) > MOST_SHOWN:
        print(f"    ... and {len(diffs) - MOST_SHOWN} more")


def explain(prefix, trace):
    with open(prefix + ".frames.txt", encoding="ascii") as f:
        want = [line.rstrip("\n") for line in f]
    frames = frames_of(trace)
    got = [frame_line(n, lines) for n, lines in frames]
    at = next((i for i in range(max(len(want), len(got)))
               if i >= len(want) or i >= len(got) or want[i] != got[i]), None)
    if at is None:
        print("  every frame's digest matches")
        return
    if at >= len(got):
        print(f"  the fresh run ended after {len(got)} frames; the kept one went on to "
              f"{want[-1].split()[0]}")
        return
    if at >= len(want):
        print(f"  the kept run ended after {len(want)} frames; the fresh one went on")
        return
    number = int(got[at].split()[0])
    w, g = want[at].split(" "), got[at].split(" ")
    print(f"  first differing frame: {number}")
    if w[2] != g[2]:
        print(f"    particles: expected {w[2]}, actual {g[2]}")
    if w[3:] != g[3:]:
        print(f"    sounds started: expected {' '.join(w[3:]) or '(none)'}, "
              f"actual {' '.join(g[3:]) or '(none)'}")
    states = kept_states(prefix + ".states.txt")
    fresh = {n: lines for n, lines in frames}
    later = sorted(n for n in states if n >= number and n in fresh)
    if not later:
        return
    k = later[0]
    diffs = differences(states[k], state_of(fresh[k]))
    if k != number:
        print(f"    frame {number}'s whole state is not kept; at frame {k}, the next kept one:")
    if diffs:
        show(diffs)
    elif k != number and w[2:] == g[2:]:
        print("    no field differs there")


def main(argv):
    if len(argv) == 4 and argv[1] == "keep":
        keep(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "explain":
        explain(argv[2], argv[3])
    else:
        print("usage: golden-frames.py keep TRACE PREFIX | explain PREFIX TRACE", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
