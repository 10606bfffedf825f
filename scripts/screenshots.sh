#!/usr/bin/env bash
# Takes the screenshots in docs/screens: the menu, its three panels, a run in the
# soft, normal and hard phases, the run with the debug overlay and the results, at
# 1920x1080, 1280x800, 1366x768 and 3840x2160, each size in a real window on its
# own Xvfb display; then measures how the run's figures stand off their backdrops
# (scripts/contrast.py) into docs/screens/contrast.md.
#
#   scripts/screenshots.sh [BUILD_DIR]    (default build/release, built if needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
out="$root/docs/screens"

for tool in xvfb-run Xvfb; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (apt-get install xvfb)" >&2; exit 1; }
done
if [ ! -x "$build/tools/screens/moondash_screens" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMOONDASH_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j4 --target moondash_screens >/dev/null

mkdir -p "$out"
figures="$(mktemp -d)"
trap 'rm -rf "$figures"' EXIT
for size in 1920x1080 1280x800 1366x768 3840x2160; do
    w=${size%x*} h=${size#*x}
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-noreset -screen 0 ${w}x${h}x24" \
        "$build/tools/screens/moondash_screens" --src "$build/data" --out "$out" --size "$size" \
        $([ "$size" = 1280x800 ] && echo --figures "$figures")
done
python3 "$root/scripts/contrast.py" "$out" "$figures" --markdown "$out/contrast.md"
