#!/usr/bin/env bash
# Golden replay: plays the headless runs listed in tests/golden/cases.txt and
# keeps what each one leaves behind under tests/golden/: its report, a digest of
# every frame's whole state (NAME.frames.txt), the whole states of a few frames
# (NAME.states.txt; see scripts/golden-frames.py) and the files it saved.
#
#   scripts/golden.sh                  regenerate the files (builds build/test first)
#   scripts/golden.sh --check          compare fresh runs with the files, byte for byte,
#                                      naming the first differing frame and its fields
#   --binary PATH                      use this game binary instead of build/test's
#   --runner "WORDS"                   start the binary through this command, e.g.
#                                      --runner wine --binary build/windows/moondash.exe
#                                      or --runner node --binary build/web-node/moondash.js
#   --except CASE                      (with --check) leave a case out, for a build that
#                                      lacks what it plays: the browser has no update check
#
# Every run starts in a folder of its own with only relative paths on its command
# line (--data-dir save, --script NAME.script, --report report.json, --trace
# trace.txt), so a runner that maps the file system (wine's drive Z:, a web build's
# node file system) sees the same files; the binary finds its data as it does
# anywhere. A case whose options name @SERVER@ gets the address of a small HTTP
# server on 127.0.0.1 that serves tests/golden/server/ (the port is written as
# PORT in what is kept). Runs see no display, no sound device, one language and
# no proxy.
#
# Regenerate only when a change is meant to alter the game, and read the diff.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
golden="$root/tests/golden"
check=0
binary=""
runner=""
except=" "
while [ $# -gt 0 ]; do
    case "$1" in
    --check) check=1 ;;
    --except)
        [ $# -ge 2 ] || {
            echo "golden: --except needs a case's name" >&2
            exit 2
        }
        except+="$2 "
        shift
        ;;
    --binary | --runner)
        [ $# -ge 2 ] || {
            echo "golden: $1 needs a value" >&2
            exit 2
        }
        if [ "$1" = --binary ]; then binary="$2"; else runner="$2"; fi
        shift
        ;;
    *)
        echo "usage: scripts/golden.sh [--check] [--binary PATH] [--runner \"WORDS\"] [--except CASE]..." >&2
        exit 2
        ;;
    esac
    shift
done

if [ "$except" != " " ] && [ "$check" -eq 0 ]; then
    echo "golden: --except only with --check: regenerating leaves no case out" >&2
    exit 2
fi

if [ -z "$binary" ]; then
    cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DMOONDASH_SANITIZE=ON >/dev/null
    cmake --build "$root/build/test" --target moondash -j"$(nproc)" >/dev/null
    binary="$root/build/test/moondash"
fi
[ -e "$binary" ] || {
    echo "golden: no binary at $binary" >&2
    exit 2
}
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
# shellcheck disable=SC2206 # the runner is words
runner=($runner)

runenv=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u MOONDASH_ASSETS -u MOONDASH_FONTS
    -u http_proxy -u https_proxy -u all_proxy -u HTTP_PROXY -u HTTPS_PROXY -u ALL_PROXY
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LANG=en_US.UTF-8)

work="$(mktemp -d)"
server_pid=""
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The update server, started when a case needs it: a free port on 127.0.0.1,
# written to $work/port once it listens.
server=""
start_server() {
    python3 - "$golden/server" "$work/port" <<'EOF' >"$work/server.log" 2>&1 &
import functools, http.server, os, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(sys.argv[2] + ".new", "w") as f:
    f.write(str(httpd.server_address[1]))
os.rename(sys.argv[2] + ".new", sys.argv[2])
httpd.serve_forever()
EOF
    server_pid=$!
    for _ in $(seq 600); do
        [ -s "$work/port" ] && break
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$work/port" ] || {
        echo "golden: the update server did not start" >&2
        cat "$work/server.log" >&2
        exit 1
    }
    server="http://127.0.0.1:$(cat "$work/port")"
}

# play NAME OPTIONS...: writes NAME.* into $work/out.
play() {
    local name="$1"
    shift
    local dir="$work/run-$name" out="$work/out"
    mkdir -p "$dir/save"
    local options=() o
    for o in "$@"; do options+=("${o//@SERVER@/$server}"); done
    case " $* " in *" --platform-class "*) ;; *) options+=(--platform-class 2) ;; esac
    if [ -f "$golden/$name.script" ]; then
        cp "$golden/$name.script" "$dir/"
        options+=(--script "$name.script")
    fi
    if ! (cd "$dir" && "${runenv[@]}" "${runner[@]}" "$binary" --headless --data-dir save \
        "${options[@]}" --report report.json --trace trace.txt >log.txt 2>&1); then
        echo "golden: $name: the game failed" >&2
        cat "$dir/log.txt" >&2
        return 1
    fi
    if [ -n "$server" ]; then
        sed -i "s|${server#http://}|127.0.0.1:PORT|g" "$dir/report.json" "$dir/trace.txt"
    fi
    cp "$dir/report.json" "$out/$name.report.json"
    python3 "$root/scripts/golden-frames.py" keep "$dir/trace.txt" "$out/$name"
    # Every file the run saved, by its path in the save folder.
    (cd "$dir/save" && find . -type f | LC_ALL=C sort | while read -r f; do
        echo "== ${f#./}"
        cat "$f"
    done) >"$out/$name.saved.txt"
}

grep -q '@SERVER@' "$golden/cases.txt" && start_server
mkdir -p "$work/out"
pids=()
while read -r name options; do
    case "$name" in '' | '#'*) continue ;; esac
    case "$except" in *" $name "*) continue ;; esac
    # shellcheck disable=SC2086 # the options are words
    play "$name" $options &
    pids+=($!)
done <"$golden/cases.txt"
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

kept=("$golden"/*.frames.txt "$golden"/*.states.txt "$golden"/*.report.json "$golden"/*.saved.txt)
if [ "$check" -eq 0 ]; then
    rm -f "${kept[@]}"
    cp "$work/out"/* "$golden/"
    echo "golden: regenerated $(ls "$work/out" | wc -l) files in tests/golden"
    exit 0
fi

# first_difference EXPECTED ACTUAL: the first line where the two part.
first_difference() {
    awk -v file="$1" '
        BEGIN { while ((getline l < file) > 0) was[++n] = l }
        function cut(s) { return length(s) > 240 ? substr(s, 1, 240) "..." : s }
        {
            if (FNR > n || $0 != was[FNR]) {
                found = 1
                printf "  first difference at line %d\n", FNR
                if (FNR > n) { printf "  expected: (end of file)\n  actual:   %s\n", cut($0); exit }
                printf "  expected: %s\n  actual:   %s\n", cut(was[FNR]), cut($0)
                exit
            }
        }
        END { if (!found && FNR < n) printf "  first difference at line %d\n  expected: %s\n  actual:   (end of file)\n", FNR + 1, cut(was[FNR + 1]) }
    ' "$2"
}

status=0
explained=" "
for want in "${kept[@]}"; do
    [ -e "$want" ] || continue
    file="$(basename "$want")"
    name="${file%%.*}"
    case "$except" in *" $name "*) continue ;; esac
    got="$work/out/$file"
    if [ ! -e "$got" ]; then
        echo "golden: $file: no run made it (is its case still in cases.txt?)"
        status=1
    elif ! cmp -s "$want" "$got"; then
        echo "golden: $file differs from the committed file"
        case "$file" in
        *.frames.txt | *.states.txt)
            # Both come from the same frames: name the first differing one once.
            case "$explained" in *" $name "*) ;; *)
                python3 "$root/scripts/golden-frames.py" explain "$golden/$name" \
                    "$work/run-$name/trace.txt"
                explained+="$name "
                ;;
            esac
            ;;
        *) first_difference "$want" "$got" ;;
        esac
        status=1
    fi
done
for got in "$work/out"/*; do
    if [ ! -e "$golden/$(basename "$got")" ]; then
        echo "golden: $(basename "$got") is new: regenerate to commit it"
        status=1
    fi
done
if [ "$status" -ne 0 ]; then
    echo "golden: if the change is meant to alter the game, run scripts/golden.sh and commit" \
        "the files with the reason"
fi
exit "$status"
