#!/usr/bin/env bash
# Fails when a tracked C++ file is not as the repository's .clang-format lays it
# out; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.hpp' '*.h' | xargs -0 clang-format --dry-run --Werror
