#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source file of
# src/, in parallel; fails on any finding. The compile commands come from a
# configure-only tree of clang's (build/tidy): nothing is built.
#   scripts/tidy.sh [FILE...]   only these files
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${MOONDASH_TIDY_BUILD:-$root/build/tidy}
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$tidy" ] || [ -z "$clang" ]; then
    echo "tidy: clang-tidy and clang++ are needed (scripts/deps.sh --test installs them)" >&2
    exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug \
    -DMOONDASH_TESTS=OFF -DMOONDASH_BENCH=OFF >/dev/null

if [ $# -gt 0 ]; then
    files=("$@")
else
    # Each floor compiles its sources from its own staging tree (build/.../layers).
    mapfile -t files < <(python3 -c '
import json, re, sys
staged = re.compile(re.escape(sys.argv[3]) + r"/layers/[^/]+/src/")
for e in json.load(open(sys.argv[1])):
    if e["file"].startswith(sys.argv[2]) or staged.match(e["file"]):
        print(e["file"])' "$build/compile_commands.json" "$root/src/" "$build" | sort -u)
fi
[ ${#files[@]} -gt 0 ] || { echo "tidy: no sources found in $build" >&2; exit 1; }

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# One log per file, printed together at the end so that findings do not interleave.
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c '
    log="$3/$(echo "$1" | tr / _).log"
    "$2" -p "$4" --quiet "$1" >"$log" 2>&1 && rm -f "$log"
' _ {} "$tidy" "$logs" "$build" || true
failed=$(find "$logs" -name '*.log' | wc -l)
if [ "$failed" -gt 0 ]; then
    cat "$logs"/*.log | grep -v '^[0-9]* warnings\? generated\.$' >&2
    echo "tidy: findings in $failed of ${#files[@]} files" >&2
    exit 1
fi
echo "tidy: ${#files[@]} files clean"
