#!/usr/bin/env bash
# The Windows release under wine: builds the zip (scripts/windows.sh, the
# libraries from its cache), unpacks it and checks what a Windows player gets:
# a GUI program that needs only system DLLs, the golden replays byte for byte
# as on Linux, records saved under the per-user folder as on Linux (also with
# two copies at once, and a locked or read-only file), the update check's
# prompt from a local server, the sound mixed as on Linux, and a window that
# presents frames.
#
#   tests/windows/wine.sh BUILD_DIR     (CTest runs it; exit 77: skipped)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
if ! command -v wine >/dev/null 2>&1; then
    echo "SKIPPED: wine is not installed (apt-get install wine wine64): the Windows build is not tested"
    exit 77
fi

say() { echo "wine test: $*"; }
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# waitFor SECONDS COMMAND...: true once the command succeeds, false at the deadline.
waitFor() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.2
    done
}

started=$SECONDS
"$root/scripts/windows.sh"
say "the zip built in $((SECONDS - started)) s"
zip="$(ls "$root"/build/windows/moondash-*-win64.zip)"

work="$(mktemp -d "${TMPDIR:-/tmp}/moondash-wine.XXXXXX")"
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
(cd "$work" && unzip -q "$zip")
game="$(ls -d "$work"/moondash-*-win64)"
exe="$game/moondash.exe"
for f in moondash.exe README.txt LICENSE.txt LICENSE-ASSETS.txt data/assets/sprites.json \
    data/fonts/regular.png licences/libsdl2.txt; do
    [ -e "$game/$f" ] || fail "the zip has no $f"
done

# A GUI program, no console window; every DLL it imports is one Windows 10 has.
headers="$(x86_64-w64-mingw32-objdump -p "$exe")"
grep -q "Subsystem.*Windows GUI" <<<"$headers" || fail "moondash.exe is not a GUI program"
system="advapi32 bcrypt crypt32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32
    version winmm ws2_32 dinput8 dxgi d3d9 d3d11 dwmapi hid"
while read -r dll; do
    lower="$(echo "${dll%.dll}" | tr 'A-Z' 'a-z')"
    echo " $system " | tr -s ' \n' '  ' | grep -q " $lower " || fail "moondash.exe needs $dll"
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
grep -q "DLL Name: KERNEL32.dll" <<<"$headers" || fail "objdump lists no imports"
# The version Explorer shows in the file's properties, and the icon.
resources="$(strings -el "$exe")"
want="$(basename "$game" | sed 's/^moondash-\(.*\)-win64$/\1/')"
grep -qx "$want" <<<"$resources" || fail "moondash.exe has no version resource saying $want"
grep -qx "FileVersion" <<<"$resources" || fail "moondash.exe has no FileVersion"
# Every size of the icon the build scaled is inside the program.
python3 - "$root/build/windows/build/moondash.ico" "$exe" <<'EOF' || fail "moondash.exe lacks its icon"
import struct, sys
ico, exe = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
count = struct.unpack("<H", ico[4:6])[0]
entries = [struct.unpack("<8xII", ico[6 + 16 * i:22 + 16 * i]) for i in range(count)]
sys.exit(0 if count and all(exe.find(ico[o:o + n]) > 0 for n, o in entries) else 1)
EOF

# A prefix of this build tree's own, made once and quietly.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    say "making the wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi
# No display, no sound device, one language: as the Linux replays run.
headless=(env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u MOONDASH_DATA
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8)

# The command line works from a shell and from a Command Prompt.
want="moondash $want"
version="$(wine "$exe" --version 2>/dev/null | tr -d '\r')"
[ "$version" = "$want" ] || fail "--version printed '$version'"
version="$(wine cmd /c "$(winepath -w "$exe")" --version 2>/dev/null | tr -d '\r')"
[ "$version" = "$want" ] || fail "--version in a Command Prompt printed '$version'"

say "the golden replays"
if grep -q -- "--runner" "$root/scripts/golden.sh"; then
    "$root/scripts/golden.sh" --check --runner wine --binary "$exe" || fail "the golden replays differ"
else
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$work/moondash"
    chmod +x "$work/moondash"
    "$root/scripts/golden.sh" --check --binary "$work/moondash" || fail "the golden replays differ"
fi

say "a self-played run saves under the per-user folder, as on Linux"
# The automatic player runs until Escape ends the run on the results.
printf '1900 press Escape\n1901 release Escape\n' >"$work/self-played.script"
played=(--headless --room game --autoplay --seed 1 --frames 2000 --script "$work/self-played.script")
users="$WINEPREFIX/drive_c/users"
rm -rf "$users"/*/AppData/Roaming/Moondash
"${headless[@]}" wine "$exe" "${played[@]}" --report "$work/autoplay.json" ||
    fail "the self-played run failed"
stats="$(ls "$users"/*/AppData/Roaming/Moondash/stats.ini 2>/dev/null | head -1)"
linux="$build/moondash"
if [ -z "$stats" ]; then
    fail "no stats.ini under $users/*/AppData/Roaming/Moondash"
elif [ ! -x "$linux" ]; then
    fail "no Linux game at $linux to compare with"
else
    "${headless[@]}" "$linux" "${played[@]}" --data-dir "$work/linux" --report "$work/linux.json" ||
        fail "the Linux run failed"
    cmp -s "$work/linux/stats.ini" "$stats" ||
        fail "stats.ini differs from the Linux run's: $(diff "$work/linux/stats.ini" "$stats")"
fi

# selfPlayed LOG: the same run again, its messages in LOG.
selfPlayed() {
    "${headless[@]}" wine "$exe" "${played[@]}" --report "$work/again.json" 2>"$1"
}
# unchangedAfter WHAT: the records as they were, nothing left beside them.
unchangedAfter() {
    grep -q "stats.ini was not saved" "$work/$1.log" || fail "$1 stats.ini: no warning"
    cmp -s "$work/stats.before" "$stats" || fail "$1 stats.ini changed"
    local left
    left="$(ls "$(dirname "$stats")" | grep -v '^stats.ini$' || true)"
    [ -z "$left" ] || fail "$1 stats.ini left files beside it: $left"
}
if [ -n "$stats" ]; then
    say "a locked or read-only stats.ini is a warning and stays as it was"
    cp "$stats" "$work/stats.before"
    x86_64-w64-mingw32-gcc-posix -O2 -o "$work/HoldOpen.exe" "$root/tests/windows/HoldOpen.c"
    wine "$work/HoldOpen.exe" "$stats" "$work/release" >"$work/held" &
    pids+=($!)
    if waitFor 60 grep -qs held "$work/held"; then
        selfPlayed "$work/locked.log" || fail "the run with a locked stats.ini failed"
        unchangedAfter locked
    else
        fail "HoldOpen.exe did not open stats.ini"
    fi
    touch "$work/release"
    wait "${pids[-1]}" || true
    wine cmd /c attrib +r "$(winepath -w "$stats")" >/dev/null 2>&1
    selfPlayed "$work/read-only.log" || fail "the run with a read-only stats.ini failed"
    unchangedAfter read-only
    grep -q "it is read-only" "$work/read-only.log" || fail "the warning does not say read-only"
    wine cmd /c attrib -r "$(winepath -w "$stats")" >/dev/null 2>&1
fi

say "two copies saving at once into one folder lose no run"
# Runs from the menu, 60 frames each, one after the other; every run's end saves.
for ((i = 0, f = 10; i < 12; ++i, f += 130)); do
    printf '%d press Return\n%d release Return\n%d press Escape\n%d release Escape\n' \
        $f $((f + 1)) $((f + 60)) $((f + 61))
    printf '%d press space\n%d release space\n' $((f + 100)) $((f + 101))
done >"$work/runs.script"
runs=(--headless --room menu --seed 1 --frames 1600 --script "$work/runs.script")
mkdir -p "$work/one" "$work/two"
"${headless[@]}" wine "$exe" "${runs[@]}" --data-dir "$work/one" --report "$work/one.json" ||
    fail "the copy alone failed"
"${headless[@]}" wine "$exe" "${runs[@]}" --data-dir "$work/two" --report "$work/two-a.json" \
    2>"$work/two-a.log" &
first=$!
"${headless[@]}" wine "$exe" "${runs[@]}" --data-dir "$work/two" --report "$work/two-b.json" \
    2>"$work/two-b.log" ||
    fail "the second copy failed"
wait "$first" || fail "the first copy failed"
total() { sed -n '/^\[Total\]/,/^\[/s/^distance = //p' "$1" 2>/dev/null; }
alone="$(total "$work/one/stats.ini")"
both="$(total "$work/two/stats.ini")"
if [ -z "$alone" ] || [ "$alone" = 0 ]; then
    fail "the copy alone saved no distance: $(cat "$work/one/stats.ini" 2>/dev/null)"
elif [ "$both" != "$((alone * 2))" ]; then
    fail "two copies saved a total distance of $both, not twice $alone: $(cat "$work"/two-?.log)"
fi

say "the update check against local servers, over HTTP and over HTTPS (Schannel)"
cat >"$work/serve.py" <<'EOF'
import http.server, os, ssl, sys
port_file = sys.argv[1]
body = b'[StableVersion]\ncurrentLastVersion = "9.99.00"\nnameLastVersion = "Wine Moon"\ndateLastVersion = 2027-01-05\n'
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(port_file + ".paths", "a") as f:
            f.write(self.path + "\n")
        ok = self.path == "/MDVersions/version.ini"
        self.send_response(200 if ok else 404)
        self.send_header("Content-Length", str(len(body) if ok else 0))
        self.end_headers()
        if ok:
            self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) == 4:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = tls.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
EOF
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" >/dev/null 2>&1 ||
    fail "openssl cannot make a certificate"
python3 "$work/serve.py" "$work/http" &
pids+=($!)
python3 "$work/serve.py" "$work/https" "$work/cert.pem" "$work/key.pem" &
pids+=($!)
for scheme in http https; do
    if ! waitFor 30 test -s "$work/$scheme"; then
        fail "the local $scheme server did not start"
        continue
    fi
    # No --platform-class: the real system's class, which must check. The
    # server from the command line, and from config/update.ini.
    server="$scheme://127.0.0.1:$(cat "$work/$scheme")"
    asked=(--update-server "$server")
    mkdir -p "$work/update-$scheme/config"
    if [ "$scheme" = https ]; then
        printf '[Update]\nserver = %s\n' "$server" >"$work/update-$scheme/config/update.ini"
        asked=()
    fi
    "${headless[@]}" wine "$exe" --headless --room menu --seed 1 --frames 30 "${asked[@]}" \
        --data-dir "$work/update-$scheme" --report "$work/update-$scheme.json" ||
        fail "the update check's run ($scheme) failed"
    grep -Eq '"OS": ?0\.0' "$work/update-$scheme.json" ||
        fail "the platform class is not 0 (Windows desktop)"
    grep -Eq '"?showUpdateMessage"?(: ?|=)1' "$work/update-$scheme.json" ||
        fail "no update prompt over $scheme: $(grep -o 'showUpdateMessage[^,]*' "$work/update-$scheme.json")"
    grep -qx "/MDVersions/version.ini" "$work/$scheme.paths" 2>/dev/null ||
        fail "the $scheme server was never asked for /MDVersions/version.ini"
done

say "the sound: a scripted mix through SDL's disk driver, as the Linux build mixes it"
render="$build/moondash_mix_render"
if [ ! -x "$render" ]; then
    fail "no Linux mix renderer at $render"
elif ! cmake --build "$root/build/windows/build" --target moondash_mix_render -j"${MOONDASH_JOBS:-4}" \
    >"$work/mix-build.log" 2>&1; then
    fail "moondash_mix_render.exe does not build: $(tail -5 "$work/mix-build.log")"
else
    mkdir -p "$work/mix-linux" "$work/mix-wine"
    "$render" render "$work/mix-linux" 2>"$work/linux-mix.log" ||
        fail "the Linux mix failed: $(cat "$work/linux-mix.log")"
    wine "$root/build/windows/build/moondash_mix_render.exe" render "$work/mix-wine" \
        2>"$work/wine-mix.log" || fail "the Windows mix failed: $(cat "$work/wine-mix.log")"
    "$render" compare "$work/mix-linux" "$work/mix-wine" || fail "the Windows mix sounds otherwise"
fi

say "a window presents its first frame"
# The runs above left wine's desktop process without a display; a new one must
# start with this X server's.
wineserver -w
if ! command -v xvfb-run >/dev/null 2>&1; then
    fail "xvfb-run is missing (apt-get install xvfb)"
else
    cat >"$work/windowed.sh" <<'EOF'
#!/usr/bin/env bash
# In a private X server: the game's window until it has presented frames.
set -u
exe="$1" log="$2" save="$3" out="$4"
env -u LANGUAGE -u LC_ALL SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 \
    wine "$exe" --windowed --room menu --data-dir "$save" --frame-log "$log" >"$out" 2>&1 &
game=$!
end=$((SECONDS + 180))
status=1
while [ $SECONDS -lt $end ]; do
    if [ -f "$log" ] && [ "$(wc -l <"$log")" -ge 3 ]; then
        status=0
        break
    fi
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
done
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
wineserver -k 2>/dev/null
exit $status
EOF
    if ! xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/windowed.sh" "$exe" "$work/frames.log" \
        "$work/windowed" "$work/windowed.out"; then
        fail "no frame presented within 180 s: $(tail -5 "$work/windowed.out")"
    else
        say "first frame after $(head -1 "$work/frames.log") ms"
    fi
fi

wineserver -w 2>/dev/null || true
if [ "$failures" -ne 0 ]; then
    echo "wine test: $failures failures"
    exit 1
fi
say "all passed in $((SECONDS - started)) s"
