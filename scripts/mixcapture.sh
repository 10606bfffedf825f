#!/usr/bin/env bash
# Captures the whole mix of a self-played run through OpenAL Soft's wave
# writer and measures it with the sound tools' meter (mix_meter): integrated
# loudness, true peak and the loud windows over the bed.
#
#   scripts/mixcapture.sh [--seconds N] [--seed N] [--out FILE.wav] [--build DIR]
#
# The game runs in a real window on its own Xvfb display at the default
# volumes with a fresh save folder; Return starts the run from the menu (so the
# music is mixed as in play) and the automatic player plays it. The writer
# works in real time, so the capture takes the given seconds. Exits with the
# meter's status: 0 when the mix is at its target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=90 seed=42 out="" build="$root/build/release"
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [--seconds N] [--seed N] [--out FILE.wav] [--build DIR]" >&2; exit 2 ;;
    esac
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "mixcapture: $tool is missing (scripts/deps.sh --test)" >&2; exit 1; }
done

if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" >/dev/null
else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMOONDASH_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j4 --target moondash mix_meter >/dev/null

work=$(mktemp -d)
game="" xvfb=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
wav=${out:-$work/mix.wav}
mkdir -p "$work/data" "$(dirname "$wav")"
printf '[general]\ndrivers=wave\nsample-type=float32\n[wave]\nfile=%s\n' "$wav" >"$work/alsoft.conf"

# A display nobody holds.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
# -noreset: else the server starts afresh as the probe below leaves, refusing the game meanwhile.
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
wait_for() { # SECONDS COMMAND...: true once the command succeeds
    local until=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $until ] && return 1
        sleep 0.2
    done
}
wait_for 30 xdotool getdisplaygeometry || { echo "mixcapture: Xvfb did not start" >&2; exit 1; }

MOONDASH_AUDIO=openal ALSOFT_CONF="$work/alsoft.conf" "$build/moondash" --windowed --autoplay --seed "$seed" \
    --data-dir "$work/data" &
game=$!
wait_for 60 xdotool search --name Moondash || { echo "mixcapture: no game window" >&2; exit 1; }
window=$(xdotool search --name Moondash | head -n1)
sleep 2 # the menu's music fades in; the run starts over it
xdotool windowfocus --sync "$window" key Return
sleep "$seconds"
kill -TERM "$game"
wait "$game" || true
game=""
# The first seconds are the menu alone: the meter gets the whole capture, as heard.
"$build/tools/synth/mix_meter" "$wav"
