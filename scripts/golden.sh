#!/usr/bin/env bash
# Golden replay: plays the headless runs listed in tests/golden/cases.txt and
# keeps what each one leaves behind (its report, every 100th line of its trace,
# the files it saved) under tests/golden/.
#
#   scripts/golden.sh                  regenerate the files (builds build/test first)
#   scripts/golden.sh --check          compare fresh runs with the files, byte for byte
#   --binary PATH                      use this game binary instead of build/test's
#   --runner "CMD ARGS"                run the binary through this command (node for the
#                                      web build's moondash.js)
#
# Regenerate only when a change is meant to alter the game, and read the diff.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
golden="$root/tests/golden"
check=0
binary=""
runner=()
while [ $# -gt 0 ]; do
    case "$1" in
    --check) check=1 ;;
    --binary)
        binary="$2"
        shift
        ;;
    --runner)
        read -r -a runner <<<"$2"
        shift
        ;;
    *)
        echo "usage: scripts/golden.sh [--check] [--binary PATH] [--runner CMD]" >&2
        exit 2
        ;;
    esac
    shift
done

if [ -z "$binary" ]; then
    cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DMOONDASH_SANITIZE=ON >/dev/null
    cmake --build "$root/build/test" --target moondash -j"$(nproc)" >/dev/null
    binary="$root/build/test/moondash"
fi

# Nothing of the machine may reach the runs: no display, no sound device, one
# language, the assets of this tree.
runenv=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u MOONDASH_ASSETS -u MOONDASH_FONTS
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LANG=en_US.UTF-8)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME OPTIONS...: writes NAME.* into $work/out.
play() {
    local name="$1"
    shift
    local save="$work/save-$name" out="$work/out"
    mkdir -p "$save"
    local script=()
    [ -f "$golden/$name.script" ] && script=(--script "$golden/$name.script")
    if ! "${runenv[@]}" ${runner[@]+"${runner[@]}"} "$binary" --headless --platform-class 2 --data-dir "$save" "$@" "${script[@]}" \
        --report "$out/$name.report.json" --trace "$work/$name.trace" >"$work/$name.log" 2>&1; then
        echo "golden: $name: the game failed" >&2
        cat "$work/$name.log" >&2
        return 1
    fi
    awk 'NR % 100 == 0' "$work/$name.trace" >"$out/$name.trace.jsonl"
    # Every file the run saved, by its path in the save folder.
    (cd "$save" && find . -type f | LC_ALL=C sort | while read -r f; do
        echo "== ${f#./}"
        cat "$f"
    done) >"$out/$name.saved.txt"
}

mkdir -p "$work/out"
pids=()
while read -r name options; do
    case "$name" in '' | '#'*) continue ;; esac
    # shellcheck disable=SC2086 # the options are words
    play "$name" $options &
    pids+=($!)
done <"$golden/cases.txt"
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

if [ "$check" -eq 0 ]; then
    rm -f "$golden"/*.report.json "$golden"/*.trace.jsonl "$golden"/*.saved.txt
    cp "$work/out"/* "$golden/"
    echo "golden: regenerated $(ls "$work/out" | wc -l) files in tests/golden"
    exit 0
fi

# first_difference EXPECTED ACTUAL: where the two first part, line and field.
first_difference() {
    awk -v file="$1" '
        BEGIN { while ((getline l < file) > 0) was[++n] = l }
        function cut(s) { return length(s) > 240 ? substr(s, 1, 240) "..." : s }
        {
            if (FNR > n || $0 != was[FNR]) {
                found = 1
                printf "  first difference at line %d\n", FNR
                if (FNR > n) { printf "  expected: (end of file)\n  actual:   %s\n", cut($0); exit }
                a = was[FNR]; b = $0
                # Long lines (the trace) are one JSON object: name the first field that differs.
                if (length(a) > 240) {
                    na = split(a, fa, ","); split(b, fb, ",")
                    for (i = 1; i <= na && fa[i] == fb[i]; ++i) {}
                    printf "  line begins %s\n", fa[1]
                    a = fa[i]; b = fb[i]
                }
                printf "  expected: %s\n  actual:   %s\n", cut(a), cut(b)
                exit
            }
        }
        END { if (!found && FNR < n) printf "  first difference at line %d\n  expected: %s\n  actual:   (end of file)\n", FNR + 1, cut(was[FNR + 1]) }
    ' "$2"
}

status=0
for want in "$golden"/*.report.json "$golden"/*.trace.jsonl "$golden"/*.saved.txt; do
    [ -e "$want" ] || continue
    got="$work/out/$(basename "$want")"
    if [ ! -e "$got" ]; then
        echo "golden: $(basename "$want"): no run made it (is its case still in cases.txt?)"
        status=1
    elif ! cmp -s "$want" "$got"; then
        echo "golden: $(basename "$want") differs from the committed file"
        first_difference "$want" "$got"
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
