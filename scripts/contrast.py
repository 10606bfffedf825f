#!/usr/bin/env python3
"""How well the run's figures stand off their backdrops, measured on screenshots.

    scripts/contrast.py SHOTS FIGURES [--min 3.0] [--require KIND ...] [--markdown FILE]

SHOTS holds the screenshots (NAME-WxH.png), FIGURES the same frames painted
without each kind of figure (NAME-WxH-without-KIND.png, from moondash_screens
--figures) and without its ghosts, the fading trails and flashes
(NAME-WxH-without-KIND-ghosts.png). A figure's pixels are those where the shot
and the first differ; its edge is every figure pixel beside one of the
backdrop, which is neither the figure nor one of its ghosts. An outline is two-toned (the runner's
ink inside a light rim), so each edge pixel counts with the better of itself
and the pixel inside it, against the backdrop pixel beside it (WCAG contrast).
Prints, per shot and kind, the edge's worst contrast, its fifth percentile and
the share at or above --min; exits 1 when the share of a --require kind (by
default every kind: each has a light rim round its ink for it) falls under 90 %
(what misses of the runner is a grass tuft drawn over its foot, a pixel of its rim
left between the bright tuft and the dark forest).
"""
import argparse
import pathlib
import struct
import sys
import zlib


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the screens tool writes."""
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"contrast: {path} is no PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"contrast: {path}: only 8-bit RGB(A) PNGs")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        prev = line
    return w, h, rows


def luminance(rgb):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def differing(shot, other):
    w, h, rows = shot
    w2, h2, base = other
    if (w, h) != (w2, h2):
        raise SystemExit("contrast: a shot and its backdrop differ in size")
    out = set()
    for y in range(h):
        if rows[y] == base[y]:
            continue
        r, b = rows[y], base[y]
        for x in range(w):
            if r[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                out.add((x, y))
    return out


def measure(shot, without, ghosts):
    w, h, rows = shot
    figure = differing(shot, without)
    ghost = differing(shot, ghosts) if ghosts else set()
    px = lambda x, y: tuple(rows[y][3 * x:3 * x + 3])
    edge = []
    for (x, y) in figure:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if not (0 <= nx < w and 0 <= ny < h) or (nx, ny) in figure or (nx, ny) in ghost:
                continue
            bg = px(nx, ny)
            best = contrast(px(x, y), bg)
            # The outline's second tone: the first pixel inward of a different colour.
            ix, iy = x, y
            for _ in range(40):
                ix, iy = ix - dx, iy - dy
                if (ix, iy) not in figure:
                    break
                if px(ix, iy) != px(x, y):
                    best = max(best, contrast(px(ix, iy), bg))
                    break
            edge.append(best)
    return sorted(edge)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("shots")
    ap.add_argument("figures")
    ap.add_argument("--min", type=float, default=3.0)
    ap.add_argument("--require", nargs="*", default=["runner", "walkers", "pickups"])
    ap.add_argument("--markdown")
    args = ap.parse_args()
    table = ["| Shot | Figure | Edge pixels | Worst | 5th percentile | At or above %.1f:1 |" % args.min,
             "|---|---|---|---|---|---|"]
    failed = False
    backdrops = sorted(p for p in pathlib.Path(args.figures).glob("*-without-*.png")
                       if not p.stem.endswith("-ghosts"))
    if not backdrops:
        raise SystemExit(f"contrast: no *-without-*.png in {args.figures}")
    shots = {}
    for path in backdrops:
        name, kind = path.stem.split("-without-")
        shot_path = pathlib.Path(args.shots) / (name + ".png")
        if name not in shots:
            shots[name] = read_png(shot_path)
        ghosts = path.with_name(path.stem + "-ghosts.png")
        edge = measure(shots[name], read_png(path), read_png(ghosts) if ghosts.exists() else None)
        if not edge:
            table.append(f"| {name} | {kind} | 0 | | | (none in the shot) |")
            continue
        share = sum(1 for c in edge if c >= args.min) / len(edge)
        failed |= kind in args.require and share < 0.90
        table.append(f"| {name} | {kind} | {len(edge)} | {edge[0]:.2f} | "
                     f"{edge[len(edge) // 20]:.2f} | {100 * share:.1f} % |")
    print("\n".join(table))
    if args.markdown:
        pathlib.Path(args.markdown).write_text("\n".join(table) + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
