#!/usr/bin/env bash
# Frame pacing and the main thread's CPU at 60 Hz, windowed under a private Xvfb.
#
#   bench/pacing.sh [--build build/release] [--seconds 10] [-- GAME OPTIONS...]
#
# Starts the game with --frame-log, lets it settle for 5 s, then reads the main
# thread's and the whole process's CPU time from /proc over the measured
# seconds, and sums up the frame intervals (median, p1, p99, worst, and the
# share within 1 ms of 16.67 ms). Extra options go to the game, e.g.
# `-- --room game --autoplay` for a self-played run.
set -euo pipefail
build=build/release seconds=10
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: bench/pacing.sh [--build DIR] [--seconds N] [-- GAME OPTIONS...]" >&2; exit 2 ;;
    esac
done
game="$(cd "$(dirname "$0")/.." && pwd)/$build/moondash"
work="$(mktemp -d)"
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
display=""
for _ in $(seq 100); do
    display=$(head -n1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
DISPLAY=":$display" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$game" --data-dir "$work/save" --frame-log "$work/frames.log" "$@" >"$work/game.log" 2>&1 &
game_pid=$!
sleep 5
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "$1"; }
t0=$(cpu /proc/$game_pid/task/$game_pid/stat) p0=$(cpu /proc/$game_pid/stat)
skip=$(wc -l <"$work/frames.log")
sleep "$seconds"
t1=$(cpu /proc/$game_pid/task/$game_pid/stat) p1=$(cpu /proc/$game_pid/stat)
awk -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "main thread CPU %.1f %%, process %.1f %%\n", 100 * t / hz / s, 100 * p / hz / s }'
tail -n +"$((skip + 1))" "$work/frames.log" | sort -n | awk '
    { a[NR] = $1; if ($1 >= 15.667 && $1 <= 17.667) w++ }
    END { n = NR; printf "%d frames: median %.3f ms, p1 %.3f, p99 %.3f, worst %.3f, within 1 ms of 16.67: %.1f %%\n",
          n, a[int(n / 2) + 1], a[int(n * 0.01) + 1], a[int(n * 0.99)], a[n], 100 * w / n }'
