#!/usr/bin/env bash
# The browser build's test: builds it (scripts/web.sh, libraries from the
# cache), plays the golden replay's cases in node against the committed
# files, and drives the page in headless Chromium (tests/web/page-test.js).
# Exits 77 (skipped) with the reason when the compiler, node or Chromium is
# missing; .ci/run installs them (scripts/deps.sh --web).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in emcc node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "web test: skipped, $tool is missing (scripts/deps.sh --web installs it)"
        exit 77
    fi
done
chromium="${MOONDASH_CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$chromium" ]; then
    echo "web test: skipped, no Chromium at $chromium (scripts/deps.sh --web installs it)"
    exit 77
fi
start=$(date +%s)
MOONDASH_SKIP_DEPS=1 "$root/scripts/web.sh" --node --page >"$root/build/web-test-build.log" 2>&1 || {
    tail -40 "$root/build/web-test-build.log"
    exit 1
}
echo "web test: built in $(($(date +%s) - start)) s"
# The page is always the latest version: the browser build has no update check
# (no HTTP at all), so the update prompt's case is the one it cannot play.
"$root/scripts/golden.sh" --check --runner node --binary "$root/build/web-node/moondash.js" \
    --except update-prompt
echo "web test: the golden replay's cases give the committed files under node"
modules="$("$root/scripts/web-test-deps.sh")" || exit $?
NODE_PATH="$modules" MOONDASH_CHROMIUM="$chromium" node "$root/tests/web/page-test.js" \
    "$root/build/web" "$root/tests/golden"
