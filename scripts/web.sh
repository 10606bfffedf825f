#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, moondash.js,
# moondash.wasm, moondash.data, and the sounds fetched after the first frame:
# sounds.js, sounds.data) and, with --node, the headless game for node
# into build/web-node/ (the golden replay runs it).
#
#   scripts/web.sh [--node] [--page] [--env]
#     --page   the page only (the default when no target is named)
#     --node   the node build only
#     --env    print the environment the builds use (for other scripts) and stop
#
# SDL2 and SDL2_image are built once from Debian's source packages into
# ${XDG_CACHE_HOME:-~/.cache}/moondash/web-<key>, keyed by the compiler and the
# sources; later runs reuse them. Serve the page with
#   python3 -m http.server -d build/web 8000
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
want_page=0 want_node=0 want_env=0
for a in "$@"; do
    case "$a" in
    --page) want_page=1 ;;
    --node) want_node=1 ;;
    --env) want_env=1 ;;
    *)
        echo "usage: scripts/web.sh [--page] [--node] [--env]" >&2
        exit 2
        ;;
    esac
done
[ $want_page -eq 0 ] && [ $want_node -eq 0 ] && want_page=1

[ "${MOONDASH_SKIP_DEPS:-0}" = 1 ] || "$root/scripts/deps.sh" --web

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/moondash"
emver="$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')"
# The Debian source packages the libraries come from (upstream versions of bookworm).
sdl_src=libsdl2_2.26.5+dfsg.orig.tar.gz
image_src=libsdl2-image_2.6.3+dfsg.orig.tar.gz
key="$( (echo "$emver $sdl_src $image_src"; sed -n '/^# --- libraries/,/^# --- end/p' "$0") |
    sha256sum | cut -c1-12)"
libs="$cache_root/web-$key"

# emcc's shipped cache is frozen read-only; a copy of it, writable, per compiler.
emcache="$cache_root/emcache-$emver"
if [ ! -f "$emcache/.complete" ]; then
    rm -rf "$emcache"
    mkdir -p "$cache_root"
    cp -a /usr/share/emscripten/cache "$emcache"
    touch "$emcache/.complete"
fi
emconfig="$cache_root/emscripten-$emver.config"
sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$emconfig.tmp"
printf '\nCACHE = %s\n' "'$emcache'" >>"$emconfig.tmp"
mv "$emconfig.tmp" "$emconfig"
export EM_CONFIG="$emconfig"
# emcc's optimising link loads acorn from Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ $want_env -eq 1 ]; then
    echo "EM_CONFIG=$EM_CONFIG NODE_PATH=$NODE_PATH MOONDASH_WEB_LIBS=$libs"
    exit 0
fi

# fetch_source FILE PACKAGE: the Debian source tarball, from MOONDASH_SRCPKGS or
# fetched once with apt-get source into the cache.
fetch_source() {
    local file="$1" package="$2" dir
    for dir in ${MOONDASH_SRCPKGS:-} "$cache_root/srcpkgs"; do
        [ -f "$dir/$file" ] && { echo "$dir/$file"; return; }
    done
    mkdir -p "$cache_root/srcpkgs"
    "$root/scripts/deps.sh" --deb-src >&2
    (cd "$cache_root/srcpkgs" && apt-get source --download-only "$package" >&2)
    echo "$cache_root/srcpkgs/$file"
}

# --- libraries (editing this part rebuilds them)
build_libs() {
    # A failed build keeps what it finished in $work for the next attempt.
    local work="$libs.work"
    mkdir -p "$work"
    [ -d "$work"/SDL2-2.26.5 ] || tar -xzf "$(fetch_source "$sdl_src" libsdl2)" -C "$work"
    [ -d "$work"/SDL2_image-2.6.3 ] || tar -xzf "$(fetch_source "$image_src" libsdl2-image)" -C "$work"
    [ -f "$work/prefix/lib/libSDL2.a" ] || build_sdl "$work"
    build_image "$work"
    rm -rf "$libs"
    mv "$work/prefix" "$libs"
    rm -rf "$work"
}

build_sdl() {
    local work="$1"
    # No threads: a page served without cross-origin isolation cannot have them.
    emcmake cmake -S "$work"/SDL2-2.26.5 -B "$work/sdl-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$work/sdl.log" 2>&1 ||
        { tail -30 "$work/sdl.log"; exit 1; }
    cmake --build "$work/sdl-build" -j"$jobs" >>"$work/sdl.log" 2>&1 || { tail -30 "$work/sdl.log"; exit 1; }
    cmake --install "$work/sdl-build" >>"$work/sdl.log" 2>&1
}

build_image() {
    local work="$1"
    # SDL_image with its own stb_image: PNG only, no other decoder.
    emcmake cmake -S "$work"/SDL2_image-2.6.3 -B "$work/image-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/prefix" -DSDL2_DIR="$work/prefix/lib/cmake/SDL2" \
        -DCMAKE_FIND_ROOT_PATH="$work/prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON >"$work/image.log" 2>&1 ||
        { tail -30 "$work/image.log"; exit 1; }
    cmake --build "$work/image-build" -j"$jobs" >>"$work/image.log" 2>&1 ||
        { tail -30 "$work/image.log"; exit 1; }
    cmake --install "$work/image-build" >>"$work/image.log" 2>&1
}
# --- end

if [ ! -f "$libs/lib/libSDL2.a" ] || [ ! -f "$libs/lib/libSDL2_image.a" ]; then
    echo "web: building SDL2 and SDL2_image into $libs (once)"
    start=$(date +%s)
    build_libs
    echo "web: libraries built in $(($(date +%s) - start)) s"
fi
[ "${MOONDASH_WEB_LIBS_ONLY:-0}" = 1 ] && exit 0

# configure_and_build DIR TARGET OPTIONS...
configure_and_build() {
    local dir="$1" target="$2"
    shift 2
    emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMOONDASH_TESTS=OFF \
        -DMOONDASH_BENCH=OFF -DMOONDASH_WEB_LIBS="$libs" "$@" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; exit 1; }
    cmake --build "$dir" --target "$target" -j"$jobs"
}
mkdir -p "$root/build"
if [ $want_node -eq 1 ]; then
    configure_and_build "$root/build/web-node" moondash -DMOONDASH_WEB_TARGET=node
    echo "web: the node build is build/web-node/moondash.js"
fi
if [ $want_page -eq 1 ]; then
    configure_and_build "$root/build/web-page" moondash -DMOONDASH_WEB_TARGET=page
    rm -rf "$root/build/web"
    mkdir -p "$root/build/web"
    cp "$root/build/web-page"/moondash.{js,wasm,data} "$root/build/web-page"/sounds.{js,data} \
        "$root/build/web/"
    cp "$root/build/web-page/moondash.html" "$root/build/web/index.html"
    echo "web: the page is build/web/ (python3 -m http.server -d build/web 8000)"
fi
