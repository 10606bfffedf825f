#!/usr/bin/env bash
# Installs the Debian packages that are missing: what building and playing
# needs, and with --test also the test and benchmark tools. Debian 12 and its
# relatives only; README.md names the same packages for other systems.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev
    libopenal-dev libsndfile1-dev libcurl4-openssl-dev
    nlohmann-json3-dev libcli11-dev
)
# Debian's source packages, for the web build's libraries: a deb-src twin of the
# machine's own archive list.
if [ "${1:-}" = "--deb-src" ]; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
        ! grep -qs '^deb-src' /etc/apt/sources.list; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                $sudo tee /etc/apt/sources.list.d/debian-src.list >/dev/null
        fi
        $sudo apt-get update -qq
    fi
    exit 0
fi
if [ "${1:-}" = "--web" ]; then
    # The browser build: the compiler, Chromium and node for its tests.
    packages+=(emscripten nodejs chromium libstb-dev)
fi
if [ "${1:-}" = "--test" ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xdotool evilwm imagemagick clang-format python3 openssl
        desktop-file-utils appstream dpkg-dev clang clang-tidy lintian openbox
        wine wine64 unzip
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
    echo "These Debian packages are missing and neither root nor sudo is available:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
fi
