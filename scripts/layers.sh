#!/usr/bin/env bash
# Fails when an include runs up the layers: platform/ includes only platform/,
# shell/ only shell/ and platform/, the game folders never app/; and nothing
# outside platform/ includes a backend's header (SDL, OpenAL, libsndfile, curl,
# SimpleIni). The build catches SDL by itself; the others sit on the system's
# include path, so only this check sees them.
set -euo pipefail
cd "$(dirname "$0")/../src"

status=0
# refuse FOLDER PATTERN WHAT: every include in FOLDER matching PATTERN is a fault.
refuse() {
    local hits
    if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" "$1" \
        --include='*.cpp' --include='*.hpp'); then
        echo "layers: $3:"
        echo "$hits" | sed 's/^/  /'
        status=1
    fi
}

refuse platform '"(app|shell|run|player|fx|results|menu|debug)/' "platform/ includes the game"
refuse shell '"(app|run|player|fx|results|menu|debug)/' "shell/ includes a floor above it"
for game in run player fx results menu debug; do
    refuse "$game" '"app/' "$game/ includes the composition root"
done
backends='<(SDL[^>]*|AL/[^>]*|sndfile[^>]*|curl/[^>]*|SimpleIni\.h)>'
for folder in app shell run player fx results menu debug main.cpp web; do
    refuse "$folder" "$backends" "$folder includes a backend's header"
done
exit "$status"
