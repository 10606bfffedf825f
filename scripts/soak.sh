#!/usr/bin/env bash
# Soak: the sanitized game, headless, played by random input scripts through
# the menu, its three panels, runs and results, the debug overlay and pads, on
# one shared save folder (so copies also meet on it), until it has played
# MINUTES of game time at 60 frames a second.
#
#   scripts/soak.sh MINUTES [BINARY]      (BINARY: build/test/moondash)
#
# Every game must end by itself or by its frame limit with status 0 and no
# sanitizer report, within a time-out; stats.ini must always load whole.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:?usage: scripts/soak.sh MINUTES [BINARY]}"
binary="${2:-$root/build/test/moondash}"
target=$((minutes * 3600))
work="$(mktemp -d /tmp/moondash-soak-XXXXXX)"
save="$work/save"
mkdir -p "$save"
at_once=4

# A random script: key holds, pointer moves and clicks (often on the corner
# buttons and inside the panels), pad plugs, buttons and sticks.
script() {
    awk -v seed="$1" -v frames="$2" 'BEGIN {
        srand(seed)
        nk = split("Up Down space Return W S E F3 F6 F7 F8 T M Left Right Tab", keys, " ")
        nb = split("a b x y start back dpup dpdown", buttons, " ")
        ns = split("1846 72|60 1030|45 45|60 540|960 540|960 300|700 400|1200 700|960 900", spots, "|")
        pad = 0
        for (f = 2; f < frames; f += 1 + int(rand() * 12)) {
            r = rand()
            if (r < 0.45) {
                k = keys[1 + int(rand() * nk)]
                print f, "press", k
                print f + 1 + int(rand() * 60), "release", k
            } else if (r < 0.75) {
                if (rand() < 0.6) print f, "pointer", spots[1 + int(rand() * ns)]
                else print f, "pointer", int(rand() * 1920), int(rand() * 1080)
                print f + 1, "press mouse_left"
                print f + 2 + int(rand() * 20), "release mouse_left"
            } else if (r < 0.78) {
                print f, (pad ? "unplug" : "plug"), "pad 0"
                pad = !pad
            } else if (r < 0.9) {
                b = "pad_" buttons[1 + int(rand() * nb)]
                print f, "press", b
                print f + 1 + int(rand() * 30), "release", b
            } else if (r < 0.998) {
                print f, "axis", (rand() < 0.5 ? "pad_leftx" : "pad_lefty"), sprintf("%.3f", rand() * 2 - 1)
            } else {
                # Rarely: the back keys, which end runs, close panels and quit.
                k = rand() < 0.5 ? "Escape" : "Backspace"
                print f, "press", k
                print f + 1, "release", k
            }
        }
    }'
}

played=0 games=0 seed=0
while [ "$played" -lt "$target" ]; do
    pids=()
    for i in $(seq 1 $at_once); do
        seed=$((seed + 1))
        rooms=(menu menu game)
        classes=(1 2 2 3)
        frames=$((3000 + (seed * 7919) % 9000))
        script "$seed" "$frames" >"$work/$i.script"
        timeout 900 "$binary" --headless --seed "$seed" --room "${rooms[seed % 3]}" \
            --platform-class "${classes[seed % 4]}" --frames "$frames" --script "$work/$i.script" \
            --data-dir "$save" --report "$work/$i.json" 2>"$work/$i.err" &
        pids+=($!)
    done
    for i in $(seq 1 $at_once); do
        if ! wait "${pids[$((i - 1))]}"; then
            echo "soak: game with seed $((seed - at_once + i)) FAILED; its script, report and errors are in $work/$i.*" >&2
            tail -30 "$work/$i.err" >&2
            exit 1
        fi
        if grep -q "runtime error\|AddressSanitizer\|LeakSanitizer" "$work/$i.err"; then
            echo "soak: a sanitizer spoke in game $((seed - at_once + i)); see $work/$i.*" >&2
            exit 1
        fi
        f=$(grep -m1 -o '"frame": [0-9]*' "$work/$i.json" | grep -o '[0-9]*$')
        played=$((played + f))
        games=$((games + 1))
    done
    if [ -f "$save/stats.ini" ] && [ "$(tr -d '\000' <"$save/stats.ini" | wc -c)" -ne "$(wc -c <"$save/stats.ini")" ]; then
        echo "soak: stats.ini holds NUL bytes" >&2
        exit 1
    fi
done
echo "soak: $games games, $played frames ($((played / 3600)) min $(((played % 3600) / 60)) s of game time), no failure"
cat "$save/stats.ini"
rm -rf "$work"
