#!/usr/bin/env bash
# The Windows release, cross-built on Debian 12: installs the mingw-w64
# toolchain and wine, builds the libraries static from Debian's source packages
# once into a cache outside the tree, cross-builds the game and packs
# build/windows/moondash-<version>-win64.zip.
#
#   scripts/windows.sh              the zip
#   scripts/windows.sh --libs       only the libraries; prints their folder
#   scripts/windows.sh --no-install never run apt (the tools must be there)
#
# MOONDASH_WINDOWS_CACHE overrides the cache folder
# (${XDG_CACHE_HOME:-$HOME/.cache}/moondash); MOONDASH_JOBS the build jobs (4).
set -euo pipefail
# A failing step inside $(...) stops the script too.
shopt -s inherit_errexit

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${MOONDASH_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moondash}"
jobs="${MOONDASH_JOBS:-4}"
toolchain="$root/cmake/MingwW64.cmake"
mingw=x86_64-w64-mingw32
libsOnly=0
install=1
while [ $# -gt 0 ]; do
    case "$1" in
    --libs) libsOnly=1 ;;
    --no-install) install=0 ;;
    *)
        echo "usage: scripts/windows.sh [--libs] [--no-install]" >&2
        exit 2
        ;;
    esac
    shift
done

say() { echo "windows: $*" >&2; }

# The source packages of the libraries; nlohmann-json and CLI11 are headers
# taken from the installed -dev packages.
sourcePackages=(libsdl2 libsdl2-image libogg libvorbis flac opus libsndfile curl)
toolPackages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 zip cmake pkg-config dpkg-dev xz-utils imagemagick
    nlohmann-json3-dev libcli11-dev
)

asRoot() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        say "needs root for: $*"
        return 1
    fi
}

apt() { asRoot env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }

installTools() {
    local missing=() p
    for p in "${toolPackages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    apt update -qq
    apt install -y -qq "${missing[@]}"
}

# deb-src lines for the archive the machine already uses, when it has none.
ensureSources() {
    apt-get source --print-uris libogg >/dev/null 2>&1 && return 0
    say "adding deb-src lines beside the machine's deb lines"
    local list=/etc/apt/sources.list.d/moondash-src.sources f
    local tmp
    tmp="$(mktemp)"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        # deb822 stanzas: the same archives, as sources.
        awk '/^Types:/ { if ($0 ~ /(^|[ \t])deb([ \t]|$)/) { print "Types: deb-src"; keep = 1 } else keep = 0; next }
             /^$/ { if (keep) print ""; keep = 0; next }
             { if (keep) print }
             END { if (keep) print "" }' "$f" >>"$tmp"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$tmp.list"
    done
    [ -s "$tmp" ] && asRoot cp "$tmp" "$list"
    [ -s "$tmp.list" ] 2>/dev/null && asRoot cp "$tmp.list" /etc/apt/sources.list.d/moondash-src.list
    rm -f "$tmp" "$tmp.list"
    apt update -qq
    apt-get source --print-uris libogg >/dev/null 2>&1 || {
        say "apt still has no source packages: add deb-src lines for your archive"
        return 1
    }
}

# The libraries' recipe: everything that decides what lands in the cache.
cmakeLib() {
    local src="$1" bld="$2"
    shift 2
    cmake -S "$src" -B "$bld" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DMOONDASH_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$bld.log" 2>&1 &&
        cmake --build "$bld" -j"$jobs" >>"$bld.log" 2>&1 &&
        cmake --install "$bld" >>"$bld.log" 2>&1 || {
        say "building $(basename "$src") failed; the end of $bld.log:"
        tail -30 "$bld.log" >&2
        return 1
    }
}

# opus 1.3.1's tarball lacks a file its CMake build includes: its configure.
autotoolsLib() {
    local src="$1" bld="$2"
    shift 2
    mkdir -p "$bld"
    (cd "$bld" && "$src/configure" --host="$mingw" --prefix="$prefix" --disable-shared \
        --enable-static CC="$mingw-gcc-posix" "$@" && make -j"$jobs" && make install) \
        >"$bld.log" 2>&1 || {
        say "building $(basename "$src") failed; the end of $bld.log:"
        tail -30 "$bld.log" >&2
        return 1
    }
}

sdlImagePc() {
    local version
    version="$(dpkg-parsechangelog -l "$s/libsdl2-image/debian/changelog" -S Version)"
    version="${version%%[+-]*}"
    printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
        'Name: SDL2_image' 'Description: image loading library for SDL2' "Version: $version" \
        'Requires: sdl2' 'Libs: -L${libdir} -lSDL2_image' 'Cflags: -I${includedir}/SDL2'
}

buildLibraries() {
    local work="$1"
    local s="$work/src" b="$work/build"
    mkdir -p "$b"
    cmakeLib "$s/libogg" "$b/ogg" -DINSTALL_DOCS=OFF
    cmakeLib "$s/libvorbis" "$b/vorbis"
    # Its configure fortifies by default, which mingw can only link with libssp.
    autotoolsLib "$s/opus" "$b/opus" --disable-doc --disable-extra-programs \
        --disable-stack-protector CPPFLAGS="-D_FORTIFY_SOURCE=0"
    cmakeLib "$s/flac" "$b/flac" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_OGG=ON
    cmakeLib "$s/libsndfile" "$b/sndfile" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
        -DENABLE_PACKAGE_CONFIG=ON -DCMAKE_C_FLAGS="-DFLAC__NO_DLL"
    cmakeLib "$s/libsdl2" "$b/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmakeLib "$s/libsdl2-image" "$b/sdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON
    # It writes its pkg-config file only when built shared.
    sdlImagePc >"$prefix/lib/pkgconfig/SDL2_image.pc"
    # HTTP and HTTPS only, through Windows' own TLS (Schannel) and certificates.
    cmakeLib "$s/curl" "$b/curl" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=OFF \
        -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF \
        -DCURL_ZSTD=OFF -DBUILD_CURL_EXE=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON \
        -DCURL_DISABLE_LDAP=ON -DENABLE_UNICODE=ON
    # The header-only libraries, where the toolchain looks.
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
    # Every library's terms, as Debian's copyright files state them, for the zip.
    mkdir -p "$prefix/licences"
    local p
    for p in "${sourcePackages[@]}"; do
        sed 's/$/\r/' "$s/$p/debian/copyright" >"$prefix/licences/$p.txt"
    done
    for p in nlohmann-json3-dev libcli11-dev; do
        sed 's/$/\r/' "/usr/share/doc/$p/copyright" >"$prefix/licences/${p%-dev}.txt"
    done
}

# Unpacks each downloaded source package (with Debian's patches) as src/<name>.
unpackSources() {
    local downloads="$1" work="$2" p dsc
    mkdir -p "$work/src"
    for p in "${sourcePackages[@]}"; do
        dsc="$(ls "$downloads"/"${p}"_*.dsc | LC_ALL=C sort | tail -1)"
        (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$p" >/dev/null)
    done
}

libsKey() {
    {
        declare -f cmakeLib autotoolsLib sdlImagePc buildLibraries unpackSources
        cat "$toolchain"
        "$mingw-g++-posix" --version | head -1
        dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev nlohmann-json3-dev libcli11-dev
        # The source versions apt would fetch: a security update is a new key.
        apt-get source --print-uris "${sourcePackages[@]}" 2>/dev/null | awk '/^\x27/ { print $2, $4 }' |
            LC_ALL=C sort
    } | sha256sum | cut -c1-16
}

# The cached libraries for this recipe, built when missing; prints the folder.
libraries() {
    local key dir
    key="$(libsKey)"
    dir="$cache/windows-$key"
    if [ -e "$dir/done" ]; then
        echo "$dir"
        return 0
    fi
    mkdir -p "$cache"
    # One builder at a time; a second run waits and then finds the libraries made.
    exec 9>"$cache/windows-$key.lock"
    flock 9
    if [ ! -e "$dir/done" ]; then
        say "building the libraries into $dir (once)"
        local started=$SECONDS downloads="$cache/windows-sources" work
        mkdir -p "$downloads"
        # apt keeps files already downloaded whose checksums match.
        (cd "$downloads" && apt-get source --download-only -qq "${sourcePackages[@]}" >/dev/null 2>&1) || {
            say "cannot download the source packages (apt-get source ${sourcePackages[*]})"
            return 1
        }
        # What a failed build left; the lock says no other build is running.
        rm -rf "$dir" "$cache/windows-$key.work."*
        work="$(mktemp -d "$cache/windows-$key.work.XXXXXX")"
        prefix="$dir"
        unpackSources "$downloads" "$work"
        buildLibraries "$work"
        rm -rf "$work"
        touch "$dir/done"
        say "libraries built in $((SECONDS - started)) s"
    fi
    exec 9>&-
    echo "$dir"
}

[ "$install" -eq 1 ] && installTools
ensureSources
libs="$(libraries)"
if [ "$libsOnly" -eq 1 ]; then
    echo "$libs"
    exit 0
fi

out="$root/build/windows"
mkdir -p "$out"
bld="$out/build"
# pkg-config's answers stay in CMake's cache: other libraries, a fresh build.
if [ -e "$bld/CMakeCache.txt" ] &&
    grep -o "$cache/windows-[0-9a-f]*" "$bld/CMakeCache.txt" | grep -qvx "$libs"; then
    rm -rf "$bld"
fi
cmake -S "$root" -B "$bld" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMOONDASH_WINDOWS_PREFIX="$libs" \
    -DCMAKE_BUILD_TYPE=Release -DMOONDASH_TESTS=OFF -DMOONDASH_BENCH=OFF >"$out/configure.log" 2>&1 || {
    tail -40 "$out/configure.log" >&2
    exit 1
}
cmake --build "$bld" --target moondash -j"$jobs"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bld/CMakeCache.txt")"
name="moondash-$version-win64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/data/fonts"
"$mingw-strip" -o "$stage/moondash.exe" "$bld/moondash.exe"
# What the game reads at run time, as the Linux install has it.
(cd "$root/assets" && find . -type f ! -name '*.md' ! -path './art/*' ! -path './sounds/src/*' \
    ! -path './fonts/*' -print0 | while IFS= read -r -d '' f; do
    mkdir -p "$stage/data/assets/$(dirname "$f")"
    cp "$f" "$stage/data/assets/$f"
done)
cp "$root"/assets/fonts/*.png "$root"/assets/fonts/*.json "$stage/data/fonts/"
# Windows' own line ends for the files a player opens in Notepad.
for f in LICENSE LICENSE-ASSETS; do
    sed 's/$/\r/' "$root/$f" >"$stage/$f.txt"
done
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$root/packaging/windows/README.txt.in" >"$stage/README.txt"
cp -r "$libs/licences" "$stage/licences"
(cd "$out" && zip -qr -X "$name.zip" "$name")
say "wrote build/windows/$name.zip ($(du -k "$out/$name.zip" | cut -f1) kB)"
