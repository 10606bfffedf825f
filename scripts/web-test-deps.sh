#!/usr/bin/env bash
# Installs the browser tests' node packages (tests/web/package-lock.json) once
# into a cache folder keyed by the lock file, and prints that folder's
# node_modules. Exits 77 (skip) when npm is missing or the registry cannot be
# reached.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
key="$(sha256sum "$root/tests/web/package-lock.json" | cut -c1-12)"
dir="${XDG_CACHE_HOME:-$HOME/.cache}/moondash/web-npm-$key"
if [ ! -f "$dir/.complete" ]; then
    command -v npm >/dev/null || { echo "web tests: npm is missing" >&2; exit 77; }
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$dir/"
    if ! (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts >"$dir/npm.log" 2>&1); then
        echo "web tests: npm ci failed:" >&2
        tail -5 "$dir/npm.log" >&2
        exit 77
    fi
    touch "$dir/.complete"
fi
echo "$dir/node_modules"
