#!/usr/bin/env bash
# Builds the platform's tests with ThreadSanitizer (build/tsan) and runs those
# whose code runs threads: music streaming, sprite decoding, the HTTP loader.
# Fails on any race the checker reports, and on a suite name that no longer
# matches a test (rename it here with the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MOONDASH_TSAN_BUILD:-$PWD/build/tsan}
# Engine/0 and Engine/1 are the engine tests on OpenAL and on our mixer, whose
# SDL callback thread reads what the main thread feeds it.
suites=(SpriteBank AudioStream Engine/0 Engine/1 OpenAlEngine DeviceLoss SdlDeviceLoss AudioDevice
    Http)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOONDASH_TSAN=ON \
    -DMOONDASH_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target moondash_platform_tests >/dev/null

tests="$build/moondash_platform_tests"
listed=$("$tests" --gtest_list_tests)
for s in "${suites[@]}"; do
    if ! grep -q "^$s\.\( \|$\)" <<<"$listed"; then
        echo "tsan: no test suite $s in $tests" >&2
        exit 1
    fi
done
filter=$(printf '%s.*:' "${suites[@]}")
# A report fails the run even when every test passed.
export TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$tests" --gtest_filter="${filter%:}" --gtest_brief=1
