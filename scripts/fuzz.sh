#!/usr/bin/env bash
# Fuzzes the INI reader/writer and the input-script parser with libFuzzer.
#
#   scripts/fuzz.sh SECONDS        both targets at once, each for SECONDS
#   scripts/fuzz.sh SECONDS RUNS   ... or until each has run RUNS inputs
#
# Builds with clang into $MOONDASH_FUZZ_BUILD (default build/fuzz). The seed
# corpus in fuzz/corpus is copied, never changed; what a target finds goes to
# BUILD/findings/. Exits 77 (skipped) when clang or libFuzzer is missing, 1 when
# a target found something.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [RUNS]}"
runs="${2:--1}"
build="${MOONDASH_FUZZ_BUILD:-$root/build/fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is not installed; skipped" >&2
    exit 77
fi
mkdir -p "$build"
probe="$build/probe"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o "$probe" >/dev/null 2>&1; then
    echo "fuzz: clang has no libFuzzer here; skipped" >&2
    exit 77
fi

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOONDASH_FUZZ=ON -DMOONDASH_TESTS=OFF -DMOONDASH_BENCH=OFF >"$build/configure.log"
cmake --build "$build" --target moondash_fuzz_ini moondash_fuzz_script -j4 >"$build/build.log"

mkdir -p "$build/findings"
pids=()
for name in ini script; do
    work="$build/corpus-$name"
    mkdir -p "$work"
    "$build/fuzz/moondash_fuzz_$name" "$work" "$root/fuzz/corpus/$name" \
        -dict="$root/fuzz/$name.dict" -max_total_time="$seconds" -runs="$runs" \
        -artifact_prefix="$build/findings/$name-" -print_final_stats=1 \
        >"$build/$name.log" 2>&1 &
    pids+=($!)
done
status=0
for i in 0 1; do
    name=$([ $i -eq 0 ] && echo ini || echo script)
    if wait "${pids[$i]}"; then
        execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$')
        echo "fuzz: $name: ${execs:-?} inputs, nothing found"
    else
        echo "fuzz: $name FOUND A FAULT; see $build/$name.log and $build/findings/" >&2
        tail -40 "$build/$name.log" >&2
        status=1
    fi
done
exit $status
