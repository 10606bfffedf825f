#!/usr/bin/env bash
# The browser build's budgets (bench/web/page-bench.js): builds the page, then
#   scripts/web-bench.sh [--minutes M] [--loads N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/web.sh" --page >/dev/null
modules="$("$root/scripts/web-test-deps.sh")"
NODE_PATH="$modules" exec node "$root/bench/web/page-bench.js" "$root/build/web" "$@"
