#!/usr/bin/env bash
# scripts/layers.sh can fail: each include the compiler cannot judge is planted
# in a small tree, alone, and must be refused by name; the tree without it, and
# with the spellings the build judges, must pass.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/layers.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail=0
# tree INCLUDE: a fresh tree whose shell/Probe.cpp holds INCLUDE.
tree() {
    rm -rf "$tmp/src"
    mkdir -p "$tmp/src/shell" "$tmp/src/platform/gfx"
    printf '#include "platform/gfx/Canvas.hpp"\n#include <vector>\n' >"$tmp/src/shell/Config.cpp"
    printf '#pragma once\n' >"$tmp/src/platform/gfx/Canvas.hpp"
    printf '%s\nint probe();\n' "$1" >"$tmp/src/shell/Probe.cpp"
}

# Refused: spellings that leave the staging tree.
while IFS='|' read -r include why; do
    tree "$include"
    if out=$(bash "$check" "$tmp/src" 2>&1); then
        echo "not refused: $include"
        fail=1
    elif ! grep -qF "$why" <<<"$out" || ! grep -qF "shell/Probe.cpp:1:" <<<"$out"; then
        echo "refused without naming the fault ($why) and the line: $include"
        echo "$out"
        fail=1
    fi
done <<'CASES'
#include "../run/RoomGame.hpp"|climbs out of its folder
#include "../../run/run/RoomGame.hpp"|climbs out of its folder
#include <../../run/run/RoomGame.hpp>|climbs out of its folder
#include "shell/../../run/run/RoomGame.hpp"|climbs out of its folder
  #  include "..\run\RoomGame.hpp"|climbs out of its folder
#include "/work/src/run/RoomGame.hpp"|starts at the root
#include </work/src/run/RoomGame.hpp>|starts at the root
#include "C:/src/run/RoomGame.hpp"|starts at the root
#include "run\RoomGame.hpp"|spelt with backslashes
#include ROOM_GAME_HEADER|names no plain
#import "../../run/run/RoomGame.hpp"|climbs out of its folder
#include_next <../../run/run/RoomGame.hpp>|climbs out of its folder
CASES

# Passed: spellings the compiler judges, and names that only look like a climb.
while IFS= read -r include; do
    tree "$include"
    if ! out=$(bash "$check" "$tmp/src" 2>&1); then
        echo "refused: $include"
        echo "$out"
        fail=1
    fi
done <<'CASES'
#include "run/RoomGame.hpp"
#include <run/RoomGame.hpp>
#include "shell/..hidden/Name.hpp"
#include_next <vector>
#include <SDL2/SDL.h>
CASES
exit "$fail"
