#!/usr/bin/env bash
# Frame pacing and the main thread's CPU at 60 Hz, windowed under a private Xvfb,
# for the game and, in the same run, for the trivial window it is compared with.
#
#   bench/pacing.sh [--build build/release] [--seconds 10] [--screen 1920x1080]
#                   [-- GAME OPTIONS...]
#
# Starts the game with --frame-log, lets it settle for 5 s, then reads the main
# thread's and the whole process's CPU time from /proc over the measured
# seconds, and sums up the frame intervals (median, p1, p99, worst, and the
# share within 1 ms of 16.67 ms). Then the same for moondash_pacing_baseline at
# the size the game's window took: first clearing and presenting, then also
# copying one grid-sized texture over the whole window. Extra options go to the
# game, e.g. `-- --room game --autoplay` for a self-played run.
set -euo pipefail
build=build/release seconds=10 screen=1920x1080
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --screen) screen="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: bench/pacing.sh [--build DIR] [--seconds N] [--screen WxH] [-- GAME OPTIONS...]" >&2; exit 2 ;;
    esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/$build/moondash" baseline="$root/$build/bench/pacing/moondash_pacing_baseline"
work="$(mktemp -d)"
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=""
trap 'kill $pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
display=""
for _ in $(seq 100); do
    display=$(head -n1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "$1"; }
main_cpu=""

# measure NAME LOG: settles, measures the running $pid and prints its figures.
measure() {
    sleep 5
    local t0 p0 t1 p1 skip
    t0=$(cpu /proc/$pid/task/$pid/stat) p0=$(cpu /proc/$pid/stat)
    skip=$(wc -l <"$2")
    sleep "$seconds"
    t1=$(cpu /proc/$pid/task/$pid/stat) p1=$(cpu /proc/$pid/stat)
    main_cpu=$(awk -v t="$((t1 - t0))" -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
    awk -v n="$1" -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v hz="$ticks" -v s="$seconds" \
        'BEGIN { printf "%s: main thread CPU %.1f %%, process %.1f %%\n", n, 100 * t / hz / s, 100 * p / hz / s }'
    tail -n +"$((skip + 1))" "$2" | sort -n | awk -v name="$1" '
        { a[NR] = $1; if ($1 >= 15.667 && $1 <= 17.667) w++ }
        END { n = NR; printf "%s: %d frames: median %.3f ms, p1 %.3f, p99 %.3f, worst %.3f, within 1 ms of 16.67: %.1f %%\n",
              name, n, a[int(n / 2) + 1], a[int(n * 0.01) + 1], a[int(n * 0.99)], a[n], 100 * w / n }'
}

"$game" --data-dir "$work/save" --frame-log "$work/game.log" "$@" >"$work/game.out" 2>&1 &
pid=$!
measure game "$work/game.log"
game_cpu=$main_cpu
window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
size=""
[ -n "$window" ] && size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
kill "$pid" && wait "$pid" 2>/dev/null || true
for mode in clear picture; do
    extra=()
    [ "$mode" = picture ] && extra=(--picture)
    "$baseline" --size "${size:-1280x720}" --frame-log "$work/$mode.log" "${extra[@]}" >/dev/null 2>&1 &
    pid=$!
    measure "baseline ($mode, ${size:-1280x720})" "$work/$mode.log"
    awk -v g="$game_cpu" -v b="$main_cpu" -v m="$mode" \
        'BEGIN { if (b > 0) printf "game over baseline (%s), main thread CPU: %.1f x\n", m, g / b }'
    kill "$pid" && wait "$pid" 2>/dev/null || true
done
