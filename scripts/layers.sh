#!/usr/bin/env bash
# The build holds the layers (cmake/Layers.cmake): each layer compiles from a
# staging tree that holds only what it may see, and a fence refuses the
# backends' headers. What no compiler sees is a path that leaves that tree: one
# that climbs (`..`), starts at the root or a drive, or is spelt with
# backslashes, and an include that is not a plain "..." or <...>. This check
# refuses those in src/ (or in the folder given), so every include is spelt from
# the source root, the only spelling the staging tree answers for.
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}
cd "$root"

status=0
# refuse PATTERN WHAT: every include line matching PATTERN is a fault.
refuse() {
    local hits
    if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*(include_next|include|import)\b[[:space:]]*$1" . \
        --include='*.cpp' --include='*.hpp' --include='*.h'); then
        echo "layers: $2:"
        echo "$hits" | sed 's|^\./||; s/^/  /'
        status=1
    fi
}

refuse '[<"]([^>"]*/)?\.\.([/\\>"])' "an include climbs out of its folder"
refuse '[<"]([/\\]|[A-Za-z]:)' "an include starts at the root"
refuse '[<"][^>"]*\\' "an include is spelt with backslashes"
refuse '([^<"[:space:]]|$)' "an include names no plain \"...\" or <...>"
exit "$status"
